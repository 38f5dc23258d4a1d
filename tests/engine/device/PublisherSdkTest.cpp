#include "engine/device/PublisherSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class PublisherSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::Reset();
    // Process id plus test name keeps test processes that run side by side out of each other's
    // files.
    folder_ = fs::temp_directory_path() / ("velmorand-sdk-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a folder behind, and old files would
    // change the results.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Device::Reset();
    fs::remove_all(folder_);
  }

  // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
  void Configure(const std::string& json) { ASSERT_TRUE(PublisherSdk::ConfigureFromText(json)); }

  // Opens a ready ad and returns what its callback got; the callback must not run inside OpenAd.
  struct Shown {
    // The count is needed because the initial result, NotReady, is also a real answer. Only calls
    // tells whether the callback ran.
    int calls = 0;
    AdResult result = AdResult::NotReady;
    std::optional<AdParam> param;
  };
  // The callback keeps a reference to shown, so that object must live until the result has arrived
  // or a Reset has dropped it.
  static void Open(const char* position, Shown& shown) {
    PublisherSdk::OpenAd(position, [&shown](AdResult result, const AdParam* param) {
      ++shown.calls;
      shown.result = result;
      // Copies the record, so the test does not hold the pointer beyond the callback. It is null
      // when no ad was shown.
      if (param != nullptr) shown.param = *param;
    });
  }

  fs::path folder_;
};

TEST_F(PublisherSdkTest, AdIsReadyOnlyAfterTheFillDelay) {
  Configure(R"({"ads": {"fillDelaySeconds": 2}})");
  // Moves the clock away from zero first, which shows that the delay counts from the first
  // question: asked at 10.0 with a delay of 2, not ready at 11.99, ready at 12.0.
  Device::Poll(10.0);
  EXPECT_FALSE(PublisherSdk::IsAdReady("tx_mfzs")) << "asking starts the load";
  Device::Poll(11.99);
  EXPECT_FALSE(PublisherSdk::IsAdReady("tx_mfzs"));
  Device::Poll(12.0);
  EXPECT_TRUE(PublisherSdk::IsAdReady("tx_mfzs"));
  // First mention of this position, so its own load begins here, at 12.0.
  EXPECT_FALSE(PublisherSdk::IsAdReady("box_mfzs")) << "each position loads on its own";
}

TEST_F(PublisherSdkTest, ShowResultArrivesOnALaterPollExactlyOnce) {
  struct Case {
    const char* outcome;
    AdResult result;
    AdRewardStatus status;
  };
  // The settings below ask for reward status 2 in each case. A completed ad reports it as Stage1;
  // failed and closed ads report NoReward in spite of it.
  const Case cases[] = {{"completed", AdResult::Success, AdRewardStatus::Stage1},
                        {"failed", AdResult::Failed, AdRewardStatus::NoReward},
                        {"closed", AdResult::Failed, AdRewardStatus::NoReward}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Puts the clock back to zero. Time does not run backwards, so after the previous case it
    // would stay at 5.0, Poll(1.0) would not advance it and the new ad would not fill.
    Device::Reset();
    Configure(std::string(R"({"ads": {"fillDelaySeconds": 0.5, "rewardStatus": 2, "outcome": ")") +
              c.outcome + "\"}}");
    PublisherSdk::RequestAd("dj_mfzs");
    Device::Poll(1.0);
    ASSERT_TRUE(PublisherSdk::IsAdReady("dj_mfzs"));

    Shown shown;
    Open("dj_mfzs", shown);
    EXPECT_EQ(shown.calls, 0) << "never inside the request";
    EXPECT_TRUE(PublisherSdk::IsAdShown("dj_mfzs"));
    EXPECT_FALSE(PublisherSdk::IsAdReady("dj_mfzs")) << "a shown ad is used up";
    Device::Poll(1.1);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(shown.result, c.result);
    ASSERT_TRUE(shown.param.has_value());
    EXPECT_EQ(shown.param->GetRewardStatus(), c.status);
    // Further polls, one close and one far off, would bring out a second delivery.
    Device::Poll(1.2);
    Device::Poll(5.0);
    EXPECT_EQ(shown.calls, 1);
  }
}

TEST_F(PublisherSdkTest, NotReadyIsAnsweredAtOnceWithoutARecord) {
  Configure(R"({"ads": {"fillDelaySeconds": 3}})");
  Shown shown;
  Open("level_win", shown);
  // Unlike a show result, this answer comes inside OpenAd itself, so a callback has to cope with
  // running before the call returns.
  EXPECT_EQ(shown.calls, 1);
  EXPECT_EQ(shown.result, AdResult::NotReady);
  EXPECT_FALSE(shown.param.has_value());
  Device::Poll(1.0);
  EXPECT_EQ(shown.calls, 1);
}

TEST_F(PublisherSdkTest, AShownPositionReloadsAfterItsResult) {
  Configure(R"({"ads": {"fillDelaySeconds": 1, "resultDelaySeconds": 0.5}})");
  PublisherSdk::RequestAd("gift_mfzs");
  Device::Poll(1.0);
  Shown shown;
  Open("gift_mfzs", shown);
  // Opened at 1.0 with a result delay of 0.5, so the result is due at 1.5 and not yet at 1.4.
  Device::Poll(1.4);
  EXPECT_EQ(shown.calls, 0) << "the result waits for its delay";
  Device::Poll(1.5);
  EXPECT_EQ(shown.calls, 1);
  EXPECT_FALSE(PublisherSdk::IsAdReady("gift_mfzs"));
  // The new load starts at 1.5, once the result is in, and takes the fill delay of 1 second.
  Device::Poll(2.5);
  EXPECT_TRUE(PublisherSdk::IsAdReady("gift_mfzs"));
}

TEST_F(PublisherSdkTest, PositionSettingsOverrideTheAdsLevel) {
  Configure(R"({"ads": {"fillDelaySeconds": 1, "minLevel": 0,
                        "positions": {"level_win": {"minLevel": 3, "outcome": "failed"},
                                      "pause": {"fill": false}}}})");
  // The level_win entry replaces the general minimum of 0 with 3, and 3 itself is allowed.
  // game_win has no entry, so the general minimum applies to it.
  EXPECT_FALSE(PublisherSdk::IsAdBeOpenInLevel("level_win", 2));
  EXPECT_TRUE(PublisherSdk::IsAdBeOpenInLevel("level_win", 3));
  EXPECT_TRUE(PublisherSdk::IsAdBeOpenInLevel("game_win", 1));

  PublisherSdk::RequestAd("pause");
  PublisherSdk::RequestAd("level_win");
  Device::Poll(100.0);
  // With fill set to false the position stays empty however long the wait; level_win, requested at
  // the same moment, did fill.
  EXPECT_FALSE(PublisherSdk::IsAdReady("pause"));
  Shown shown;
  Open("level_win", shown);
  Device::Poll(100.1);
  EXPECT_EQ(shown.result, AdResult::Failed);
}

TEST_F(PublisherSdkTest, BannerAndNativeAdsShowUntilClosed) {
  LogCapture log;
  Configure(R"({"ads": {"fillDelaySeconds": 1}})");
  // Opened before it is filled, the banner stays pending and appears with the Poll that completes
  // the fill, without a second call.
  PublisherSdk::OpenAd("banner");
  EXPECT_FALSE(PublisherSdk::IsAdShown("banner")) << "not filled yet";
  Device::Poll(1.0);
  EXPECT_TRUE(PublisherSdk::IsAdShown("banner"));
  PublisherSdk::CloseAd("banner");
  EXPECT_FALSE(PublisherSdk::IsAdShown("banner"));

  const AdRect rect{10, 20, 300, 100};
  PublisherSdk::OpenYsAdWhenReady(rect, "load_msg");
  // The position is already waiting, so this call logs the message, and the list of operations
  // below has a single entry for it.
  PublisherSdk::OpenYsAdWhenReady(rect, "load_msg");
  EXPECT_EQ(log.Count("Don't open same positionName repeated!"), 1);
  Device::Poll(2.0);
  EXPECT_TRUE(PublisherSdk::IsAdShown("load_msg"));
  PublisherSdk::CloseAd("load_msg");
  EXPECT_FALSE(PublisherSdk::IsAdShown("load_msg"));

  // Closing cancels a show that is still waiting for its fill.
  PublisherSdk::OpenYsAdWhenReady(rect, "mini_video");
  PublisherSdk::CloseAd("mini_video");
  // Opened at 2.0, the ad would have filled at 3.0, so 5.0 is well past the moment it would have
  // appeared.
  Device::Poll(5.0);
  EXPECT_FALSE(PublisherSdk::IsAdShown("mini_video"));

  std::vector<std::string> operations;
  for (const auto& call : PublisherSdk::Calls()) operations.push_back(call.operation + ":" + call.argument);
  EXPECT_EQ(operations, (std::vector<std::string>{"OpenAd:banner", "CloseAd:banner",
                                                  "OpenYsAdWhenReady:load_msg", "CloseAd:load_msg",
                                                  "OpenYsAdWhenReady:mini_video", "CloseAd:mini_video"}));
}

TEST_F(PublisherSdkTest, ResetDropsAShowResultStillOnItsWay) {
  Configure(R"({"ads": {"fillDelaySeconds": 0}})");
  PublisherSdk::RequestAd("box_mfzs");
  Device::Poll(0.1);
  Shown shown;
  Open("box_mfzs", shown);
  // The result is queued by now. Reset has to drop it, or the next Poll would call back into a
  // show from before the reset.
  Device::Reset();
  Device::Poll(1.0);
  EXPECT_EQ(shown.calls, 0);
}

TEST_F(PublisherSdkTest, CoreAnswersComeFromTheConfiguration) {
  Configure(R"({"channel": "oppo", "versionName": "2.3.4", "supportExit": true,
                "updateInfo": {"flag": "2", "version": "2.4.0", "downurl": "https://example.org/app", "tips": "new"},
                "switches": {"ISADDEBUG": true, "DebugVersions": "1.1.1.1.1.1", "CameraMoveRateSpeed": 1.5},
                "customSwitches": {"vlogo": "1"}, "customSwitchDelaySeconds": 2})");
  EXPECT_EQ(PublisherSdk::GetChannel(), "oppo");
  EXPECT_EQ(PublisherSdk::GetVerName(), "2.3.4");
  EXPECT_TRUE(PublisherSdk::IsSupportExit());
  const PublisherUpdateInfo info = PublisherSdk::GetUpdateInfo();
  EXPECT_EQ(info.flag, "2");
  EXPECT_EQ(info.version, "2.4.0");
  EXPECT_EQ(info.downurl, "https://example.org/app");
  // A field left out of updateInfo reads as an empty text.
  EXPECT_EQ(info.server, "");

  EXPECT_TRUE(PublisherSdk::CallActivityBool("ISADDEBUG"));
  EXPECT_FALSE(PublisherSdk::CallActivityBool("ISDEBGMENU"));
  EXPECT_EQ(PublisherSdk::CallActivityText("DebugVersions"), "1.1.1.1.1.1");
  EXPECT_DOUBLE_EQ(PublisherSdk::CallActivityFloat("CameraMoveRateSpeed"), 1.5);
  // Unknown names and names of another kind answer as if no activity were bound.
  EXPECT_FALSE(PublisherSdk::CallActivityBool("DebugVersions"));
  EXPECT_EQ(PublisherSdk::CallActivityText("NoSuchSwitch"), "");
  // The switch exists but holds a boolean, and asking for a number does not convert it to 1.
  EXPECT_DOUBLE_EQ(PublisherSdk::CallActivityFloat("ISADDEBUG"), 0.0);

  EXPECT_EQ(PublisherSdk::GetCustomSwitch("vlogo"), "") << "blank until the SDK has it";
  // The configured delay is 2 seconds and the clock stood at zero, so this is the first moment the
  // value is there.
  Device::Poll(2.0);
  EXPECT_EQ(PublisherSdk::GetCustomSwitch("vlogo"), "1");
  EXPECT_EQ(PublisherSdk::GetCustomSwitch("other"), "");
}

TEST_F(PublisherSdkTest, DefaultsAnswerAsNoActivityBound) {
  EXPECT_EQ(PublisherSdk::GetChannel(), "");
  // Without a configured name the version is that of the build, whereas the channel stays blank.
  EXPECT_EQ(PublisherSdk::GetVerName(), VELMORAND_VERSION);
  EXPECT_FALSE(PublisherSdk::IsSupportExit());
  EXPECT_FALSE(PublisherSdk::CallActivityBool("LOGENABLE"));
  EXPECT_FALSE(PublisherSdk::CallActivityBool("ISADDEBUG"));
  EXPECT_EQ(PublisherSdk::GetUpdateInfo().flag, "");
}

TEST_F(PublisherSdkTest, DamagedConfigurationFallsBackToDefaults) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  };
  // The last column is a piece of the expected error message, for most rows the path of the field,
  // so that a wrong setting can be found from the log.
  const Case cases[] = {
      {"not JSON", "{\"channel\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "top level"},
      {"wrong kind", R"({"channel": 5})", "channel: expected a text"},
      {"bad outcome", R"({"ads": {"outcome": "maybe"}})", "ads.outcome"},
      {"negative delay", R"({"ads": {"fillDelaySeconds": -1}})", "ads.fillDelaySeconds"},
      {"reward status out of range", R"({"ads": {"rewardStatus": 9}})", "ads.rewardStatus"},
      {"switch of no kind", R"({"switches": {"LOGENABLE": [true]}})", "switches.LOGENABLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture per case, so a message from an earlier row cannot satisfy the check for this
    // one.
    LogCapture log;
    EXPECT_FALSE(PublisherSdk::ConfigureFromText(c.text, "test.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(PublisherSdk::GetChannel(), "");
    EXPECT_FALSE(PublisherSdk::CallActivityBool("LOGENABLE"));
  }

  // One bad field keeps the good ones.
  LogCapture log;
  // The return value reports that something was wrong, not that nothing was applied: supportExit
  // has the wrong kind and keeps its default, while channel takes effect.
  EXPECT_FALSE(PublisherSdk::ConfigureFromText(R"({"channel": "oppo", "supportExit": "yes", "extra": 1})"));
  EXPECT_EQ(PublisherSdk::GetChannel(), "oppo");
  EXPECT_FALSE(PublisherSdk::IsSupportExit());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "extra: unknown key"));
}

TEST_F(PublisherSdkTest, ConfigureReadsAFileAndRefusesAMissingOne) {
  const fs::path path = folder_ / "publisher.json";
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before Configure reads it.
  std::ofstream(path) << R"({"channel": "desktop"})";
  EXPECT_TRUE(PublisherSdk::Configure(path));
  EXPECT_EQ(PublisherSdk::GetChannel(), "desktop");

  LogCapture log;
  EXPECT_FALSE(PublisherSdk::Configure(folder_ / "missing.json"));
  // A failed Configure does not keep the earlier settings: "desktop" is gone.
  EXPECT_EQ(PublisherSdk::GetChannel(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.json"));
  // A path that exists but is a folder is refused like a missing file.
  EXPECT_FALSE(PublisherSdk::Configure(folder_));
}

TEST_F(PublisherSdkTest, AnalyticsEventsAreAppendedAsJsonLines) {
  ASSERT_TRUE(PublisherSdk::SetDataFolder(folder_));
  // Sets the clock that the events carry as their realtime value.
  Device::Poll(3.5);
  PublisherSdk::StartLevel("1-2");
  // The keys are deliberately not in alphabetical order, so a sorted container would show up
  // below, and the quote tests the escaping.
  PublisherSdk::TJCustomEvent("self_play", {{"zeta", "1"}, {"alpha", "二"}, {"quote", "a\"b"}});
  PublisherSdk::FinishLevel("1-2", "");
  // 0xff and 0xfe cannot occur in UTF-8. The event must still give a line that parses.
  PublisherSdk::TJCustomEvent("bad_text", {{"k", std::string("\xff\xfe", 2)}});

  // Nothing closes or flushes the SDK before this read, so each event has to be in the file by the
  // time its call returns.
  std::ifstream in(folder_ / PublisherSdk::kAnalyticsFileName);
  std::vector<nlohmann::ordered_json> lines;
  // ordered_json keeps the keys as they stand in the file; plain nlohmann::json sorts them and
  // would hide a change of order. A line that is not valid JSON throws and fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 4u);

  EXPECT_EQ(lines[0]["type"], "level_start");
  EXPECT_EQ(lines[0]["name"], "1-2");
  EXPECT_DOUBLE_EQ(lines[0]["realtime"].get<double>(), 3.5);
  EXPECT_EQ(lines[1]["name"], "self_play");
  EXPECT_EQ(lines[1]["attributes"].dump(), R"({"zeta":"1","alpha":"二","quote":"a\"b"})")
      << "attributes keep their order";
  EXPECT_EQ(lines[2]["type"], "level_finish");
  EXPECT_EQ(lines[2]["score"], "");
  EXPECT_TRUE(lines[3]["attributes"]["k"].is_string()) << "bad UTF-8 is replaced, not fatal";

  const auto& events = PublisherSdk::AnalyticsEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1].attributes[1], (std::pair<std::string, std::string>{"alpha", "二"}));

  // A later run appends to the same file.
  PublisherSdk::TJCustomEvent("app_home_show");
  std::ifstream again(folder_ / PublisherSdk::kAnalyticsFileName);
  int count = 0;
  for (std::string line; std::getline(again, line);) ++count;
  EXPECT_EQ(count, 5);
}

TEST_F(PublisherSdkTest, AnalyticsWithoutAUsableFolderStayInMemory) {
  LogCapture log;
  EXPECT_FALSE(PublisherSdk::SetDataFolder(folder_ / "does-not-exist"));
  PublisherSdk::TJCustomEvent("app_loading_show");
  EXPECT_EQ(PublisherSdk::AnalyticsEvents().size(), 1u);
  // The missing folder is refused, not created, and the event is still held in memory.
  EXPECT_FALSE(fs::exists(folder_ / "does-not-exist"));
}

TEST_F(PublisherSdkTest, LinksAndExitGoThroughTheApplication) {
  LogCapture log;
  Configure(R"({"privacyPolicyUrl": "https://example.org/privacy"})");
  PublisherSdk::OpenUrl("https://example.org/update");
  PublisherSdk::OpenPrivacyPolicy();
  PublisherSdk::OpenUserAgreementByWeb();  // none configured: nothing opened
  EXPECT_EQ(Application::OpenedUrls(),
            (std::vector<std::string>{"https://example.org/update", "https://example.org/privacy"}));
  EXPECT_TRUE(log.Contains("OpenURL: https://example.org/update"));

  EXPECT_FALSE(Application::QuitRequested());
  // The exit goes through Application::Quit's flag, so the test process itself keeps running.
  PublisherSdk::ApplicationExit();
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_TRUE(log.Contains("Application quit requested"));
}

}  // namespace

// ---- purchases -----------------------------------------------------------------------------------------

TEST_F(PublisherSdkTest, APurchaseIsAnsweredOnALaterPollWithItsConfiguredOutcome) {
  // Two products have their own outcome; "other" has no entry and takes the general one,
  // cancelled.
  Configure(R"({"purchases": {"outcome": "cancelled", "resultDelaySeconds": 0.5,
                "products": {"gems_big": {"outcome": "purchased"}, "pass": {"outcome": "failed"}}}})");
  std::vector<std::pair<std::string, PurchaseOutcome>> answers;
  // id is captured by value because the loop variable is gone by the time the answers arrive. It
  // points to a string literal, so the pointer itself stays valid.
  for (const char* id : {"gems_big", "pass", "other"})
    PublisherSdk::Purchase(id, true, [&answers, id](PurchaseOutcome outcome) { answers.emplace_back(id, outcome); });
  EXPECT_TRUE(answers.empty()) << "never inside the request";
  Device::Poll(0.4);
  EXPECT_TRUE(answers.empty());
  Device::Poll(0.5);
  const std::vector<std::pair<std::string, PurchaseOutcome>> expected = {
      {"gems_big", PurchaseOutcome::Purchased}, {"pass", PurchaseOutcome::Failed}, {"other", PurchaseOutcome::Cancelled}};
  EXPECT_EQ(answers, expected);
  // The second argument of Purchase was true, which marks a consumable. gems_big was bought, yet
  // it does not count as owned.
  EXPECT_TRUE(PublisherSdk::OwnedProducts().empty()) << "consumables are not remembered";
}

TEST_F(PublisherSdkTest, ABoughtProductIsRememberedAcrossLaunchesAndNotSoldTwice) {
  Configure(R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})");
  ASSERT_TRUE(PublisherSdk::SetDataFolder(folder_));
  // Starts as something other than the expected answer, so a callback that did not run fails the
  // check.
  PurchaseOutcome first = PurchaseOutcome::Cancelled;
  PublisherSdk::Purchase("piggy_1", false, [&](PurchaseOutcome outcome) { first = outcome; });
  Device::Poll(0.1);
  EXPECT_EQ(first, PurchaseOutcome::Purchased);

  // Clears what is in memory but leaves the folder alone, so piggy_1 can come back only from the
  // file there.
  Device::Reset();  // a new launch
  Configure(R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})");
  ASSERT_TRUE(PublisherSdk::SetDataFolder(folder_));
  std::vector<std::string> restored;
  PublisherSdk::RestorePurchases([&](const std::vector<std::string>& owned) { restored = owned; });
  EXPECT_TRUE(restored.empty()) << "answered later, as a store does";
  Device::Poll(0.1);
  EXPECT_EQ(restored, std::vector<std::string>{"piggy_1"});

  PurchaseOutcome again = PurchaseOutcome::Purchased;
  PublisherSdk::Purchase("piggy_1", false, [&](PurchaseOutcome outcome) { again = outcome; });
  Device::Poll(0.2);
  // A product that is already owned is answered with Failed, and the list below still names it
  // once.
  EXPECT_EQ(again, PurchaseOutcome::Failed);
  EXPECT_EQ(PublisherSdk::OwnedProducts(), std::vector<std::string>{"piggy_1"});
}

TEST_F(PublisherSdkTest, ADamagedPurchasesFileIsKeptAsideAndTheStoreStartsEmpty) {
  const fs::path file = folder_ / PublisherSdk::kPurchasesFileName;
  // One entry that is not a text spoils the whole file: "a" on its own would be valid, but it is
  // not taken over.
  std::ofstream(file) << R"({"owned": ["a", 3]})";
  LogCapture log;
  // Still succeeds, since a damaged purchases file does not make the folder unusable.
  ASSERT_TRUE(PublisherSdk::SetDataFolder(folder_));
  EXPECT_TRUE(PublisherSdk::OwnedProducts().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
  EXPECT_FALSE(fs::exists(file));
  bool keptAside = false;
  // The name continues after the prefix, so the folder is searched for the beginning of the name.
  for (const auto& entry : fs::directory_iterator(folder_))
    keptAside = keptAside || entry.path().filename().string().starts_with("purchases.json.damaged-");
  EXPECT_TRUE(keptAside);
}
