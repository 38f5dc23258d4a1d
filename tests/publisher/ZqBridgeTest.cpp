// The publisher managers hand every call to the SDK and answer from the publisher settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Application.h"
#include "engine/kernel/Paths.h"
#include "publisher/GameLog.h"
#include "publisher/Zq/ADManager.h"
#include "publisher/Zq/AndroidBridge.h"
#include "publisher/Zq/CoreManager.h"
#include "publisher/Zq/PayManager.h"
#include "publisher/Zq/ToolManager.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using game::Zq::ADManager;
using game::Zq::ADResult;
using publishertest::PublisherTest;

// Joins the newest recorded SDK call as operation, colon, argument, for example "OpenAd:pause". A
// call without an argument keeps its colon, as in "OpenExitGame:". With nothing recorded the
// answer is an empty string, since back() must not be used on an empty list.
std::string LastCall() {
  const auto& calls = engine::PublisherSdk::Calls();
  return calls.empty() ? std::string() : calls.back().operation + ":" + calls.back().argument;
}

TEST_F(PublisherTest, ShippedSettingsConfigureTheSdk) {
  // This reads the settings file from the content folder instead of text written here, so the two
  // expectations below tie the test to that file's channel and switches. Changing either there
  // means changing them here.
  EXPECT_TRUE(engine::PublisherSdk::Configure(engine::Paths::ContentPath() / "settings" / "publisher.json"));
  EXPECT_EQ(game::Zq::CoreManager::Instance()->GetChannel(), "desktop");
  EXPECT_FALSE(game::Zq::AndroidBridge::CallActivityFun<bool>("ISDEBGMENU"));
}

TEST_F(PublisherTest, AnAdThatIsNotReadyIsAnsweredAtOnce) {
  Configure(R"({"ads": {"fill": false}})");
  int calls = 0;
  // Starts as the opposite of the expected answer, so NotReady can only have come from the
  // callback.
  ADResult got = ADResult::Success;
  ADManager::Instance()->OpenAd("pause", [&](ADResult result, const game::Zq::ADParam* param) {
    ++calls;
    got = result;
    EXPECT_EQ(param, nullptr);
  });
  // No frame has run since OpenAd, so the count shows that the refusal arrives inside the call
  // itself. The request still reaches the SDK, as the last recorded call shows.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, ADResult::NotReady);
  EXPECT_EQ(LastCall(), "OpenAd:pause");
}

TEST_F(PublisherTest, AReadyAdAnswersOnceOnALaterFrame) {
  Configure(R"({"ads": {"fill": true, "fillDelaySeconds": 0, "outcome": "completed"}})");
  EXPECT_FALSE(ADManager::Instance()->IsAdReady("level_win"));  // asking starts the load
  Frames(2);
  ASSERT_TRUE(ADManager::Instance()->IsAdReady("level_win"));
  int calls = 0;
  ADManager::Instance()->OpenAd("level_win", [&](ADResult result, const game::Zq::ADParam*) {
    ++calls;
    EXPECT_EQ(result, ADResult::Success);
  });
  // A ready ad must not answer from inside OpenAd; the callback comes during the frames that
  // follow, and running three of them still gives one answer.
  EXPECT_EQ(calls, 0);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(PublisherTest, CloseAndNativeAdsAreRecorded) {
  ADManager::Instance()->CloseAd("pause");
  EXPECT_EQ(LastCall(), "CloseAd:pause");
  ADManager::Instance()->OpenYsAdWhenReady({0, 0, 100, 50}, "load_msg");
  // Repeats the position name of the call before, which is what the warning is about.
  ADManager::Instance()->OpenYsAdWhenReady({0, 0, 100, 50}, "load_msg");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Don't open same positionName repeated!"));
}

TEST_F(PublisherTest, CoreAnswersComeFromSettings) {
  // The two groups are read by different routes: "customSwitches" through GetCustomSwitch, which
  // answers an unknown key with an empty string, and "switches" through CallActivityFun, where the
  // caller's template type must match the kind of the stored value.
  Configure(R"({"channel": "oppo", "versionName": "2.3.4", "customSwitches": {"vlogo": "1"},
                "switches": {"DebugVersions": "9.9", "CameraMoveRateSpeed": 1.5, "ISADDEBUG": true}})");
  auto* core = game::Zq::CoreManager::Instance();
  EXPECT_EQ(core->GetChannel(), "oppo");
  EXPECT_EQ(core->GetVerName(), "2.3.4");
  EXPECT_EQ(core->GetCustomSwitch("vlogo"), "1");
  EXPECT_EQ(core->GetCustomSwitch("unknown"), "");
  EXPECT_EQ(game::Zq::AndroidBridge::CallActivityFun<std::string>("DebugVersions"), "9.9");
  EXPECT_FLOAT_EQ(game::Zq::AndroidBridge::CallActivityFun<float>("CameraMoveRateSpeed"), 1.5f);
  EXPECT_TRUE(game::Zq::AndroidBridge::CallActivityFun<bool>("ISADDEBUG"));
  // A switch of another kind answers as an unbound activity does.
  EXPECT_FALSE(game::Zq::AndroidBridge::CallActivityFun<bool>("DebugVersions"));
}

TEST_F(PublisherTest, UpdateInfoFlags) {
  struct Case {
    const char* flag;
    const char* version;
    const char* url;
    game::Zq::UpdateFlag expected;
    bool canUpdate;
  };
  // The flag alone decides UpdateFlag: "2" is optional, "1" is forced and "3" counts as none.
  // CanUpdate also needs a version that is not blank and a download address, so the last two rows
  // keep their flag and still refuse.
  const Case cases[] = {
      {"2", "1.1", "https://x.test/a", game::Zq::UpdateFlag::Optional, true},
      {"1", "1.1", "https://x.test/a", game::Zq::UpdateFlag::Force, true},
      {"3", "1.1", "https://x.test/a", game::Zq::UpdateFlag::None, false},
      {"2", " ", "https://x.test/a", game::Zq::UpdateFlag::Optional, false},
      {"1", "1.1", "", game::Zq::UpdateFlag::Force, false},
  };
  for (const Case& c : cases) {
    game::Zq::UpdateInfo info;
    info.flag = c.flag;
    info.version = c.version;
    info.downurl = c.url;
    EXPECT_EQ(info.UpdateFlag(), c.expected) << c.flag;
    EXPECT_EQ(info.CanUpdate(), c.canUpdate) << c.flag << " " << c.version << " " << c.url;
  }
}

TEST_F(PublisherTest, ExitAndQuit) {
  Configure(R"({"supportExit": true})");
  EXPECT_TRUE(game::Zq::PayManager::Instance()->IsSupportExit());
  game::Zq::PayManager::Instance()->OpenExitGame();
  EXPECT_EQ(LastCall(), "OpenExitGame:");
  // Leaving has two effects, both checked: the call is recorded by the SDK and the engine is asked
  // to quit.
  game::Zq::ToolManager::Instance()->ApplicationExit();
  EXPECT_EQ(LastCall(), "ApplicationExit:");
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(PublisherTest, GameLogWritesOnlyWhileTheSwitchIsOn) {
  game::GameLog::Log("hidden");
  EXPECT_FALSE(log().Contains("hidden"));
  Configure(R"({"switches": {"LOGENABLE": true}})");
  game::GameLog::Log("shown");
  EXPECT_TRUE(log().Contains("<color=yellow>shown</color>"));
}

}  // namespace
