// The native-ad and small-video slots: the count of covering panels, the show guard, what the no-ads key
// stops, and the ad-video icons and buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/LotteryManager.h"
#include "engine/kernel/Paths.h"
#include "engine/ui/CanvasGroup.h"
#include "publisher/IsAdVidieoManager.h"
#include "publisher/IsAdVideoImage.h"
#include "publisher/IsReadyVideo.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "tests/publisher/AdsFixture.h"
#include "ui/UIPanel.h"

namespace {

using game::RUZURE::DurodHTPanel;
using publishertest::AdsTest;
using publishertest::CountCalls;

// The three scenes are empty here, so only the panels a test makes report to the slots.
class AdSlotsTest : public AdsTest {
 protected:
  // Replaces the fixture's configuration with one that enables the slots, then writes a content
  // folder of its own. The order in build.json gives the indices the tests load: 1 is Menu and 2
  // is Game. The files must exist before the content path points at them.
  AdSlotsTest() {
    Configure(R"({"switches": {"ISYUANS": true}, "ads": {"fillDelaySeconds": 0}})");
    std::filesystem::create_directories(content_.path() / "scenes");
    std::ofstream(content_.path() / "build.json")
        << R"({"scenes": ["scenes/Loader.json", "scenes/Menu.json", "scenes/Game.json"]})";
    for (const char* name : {"Loader", "Menu", "Game"})
      std::ofstream(content_.path() / "scenes" / (std::string(name) + ".json"))
          << R"({"name": ")" << name << R"(", "objects": []})";
    engine::Paths::SetContentPath(content_.path());
  }
  // The content path is shared by the whole process, so it returns to the source tree here, before
  // the member content_ is destroyed.
  ~AdSlotsTest() override { engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content"); }

  // Wires the two child rectangles by hand. Tests that load a scene do so before calling this,
  // because a load takes the active scene's objects away.
  DurodHTPanel* Slots() {
    engine::Object* object = engine::Object::Create("JMHTYSPanel");
    auto* slots = object->AddComponent<DurodHTPanel>();
    slots->Ht = engine::Object::Create("Ht", object)->AddComponent<engine::RectTransform>();
    slots->Durod = engine::Object::Create("Durod", object)->AddComponent<engine::RectTransform>();
    return slots;
  }

  // What the publisher was last told about the small video: shown, hidden or nothing.
  testing_support::TempDir content_;

  // Walks the publisher's calls in order and keeps the last one for the video position. Any
  // operation other than CloseAd counts as shown, and "none" means no such call since the records
  // were last cleared.
  static std::string LastVideoCall() {
    std::string last = "none";
    for (const auto& call : engine::PublisherSdk::Calls()) {
      if (call.argument != DurodHTPanel::kVideoPosition) continue;
      last = call.operation == "CloseAd" ? "hidden" : "shown";
    }
    return last;
  }
};

TEST_F(AdSlotsTest, TheSmallVideoShowsOnlyWhileNoCoveringPanelIsOpen) {
  // The count never drops below zero. False, false, true runs 1, 2, 1 and stays hidden, while
  // true, true, false runs 0, 0, 1, so closes that come first do not cancel a later open.
  const struct {
    std::vector<bool> writes;  // false: a covering panel opened, true: one closed
    int count;
    const char* video;
  } cases[] = {
      {{false}, 1, "hidden"},
      {{false, false, true}, 1, "hidden"},  // the second panel still covers it
      {{false, false, true, true}, 0, "shown"},
      {{true}, 0, "shown"},  // closing with nothing counted
      {{true, true, false}, 1, "hidden"},
  };
  world().LoadSceneNow(1);
  for (const auto& c : cases) {
    DurodHTPanel* slots = Slots();
    engine::PublisherSdk::CloseAd(DurodHTPanel::kVideoPosition);  // no show of an earlier case still waiting
    // Clearing after the CloseAd above keeps that call from being read as this row's own hide.
    engine::PublisherSdk::ClearRecords();
    for (bool write : c.writes) {
      slots->SetHTState(write);
      // Calling DelayeCall by hand lets the show guard lapse without running frames, so a show
      // later in the row is not dropped as a repeat.
      slots->DelayeCall();  // a second apart
    }
    EXPECT_EQ(slots->htNumber, c.count) << c.writes.size();
    EXPECT_EQ(LastVideoCall(), c.video) << c.writes.size();
    engine::DestroyImmediate(&slots->object());
  }
}

TEST_F(AdSlotsTest, PanelsOfTheGameSceneDoNotCount) {
  world().LoadSceneNow(2);
  DurodHTPanel* slots = Slots();
  engine::PublisherSdk::ClearRecords();
  slots->SetHTState(false);
  slots->SetHTState(false);
  EXPECT_EQ(slots->htNumber, 0);
  // In the game scene the writes do not even send a hide, so nothing at all is recorded for the
  // video position.
  EXPECT_EQ(LastVideoCall(), "none");
}

TEST_F(AdSlotsTest, ASecondShowWithinASecondIsIgnoredUnlessAHideCameBetween) {
  world().LoadSceneNow(1);
  DurodHTPanel* slots = Slots();
  slots->SetHT(true);
  slots->SetHT(true);
  EXPECT_EQ(CountCalls("OpenYsAdWhenReady", "mini_video"), 1);
  // A hide releases the guard at once, so the next show goes through in the same frame and the
  // count goes from 1 to 2.
  slots->SetHT(false);
  slots->SetHT(true);
  EXPECT_EQ(CountCalls("OpenYsAdWhenReady", "mini_video"), 2);
  Frames(61);  // the guard lapses after a second
  slots->SetHT(true);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Don't open same positionName repeated!"));
  EXPECT_EQ(CountCalls("OpenYsAdWhenReady", "mini_video"), 3);
  EXPECT_TRUE(slots->isHt);
}

TEST_F(AdSlotsTest, TheNoAdsKeyStopsTheNativeAdButNotTheSmallVideo) {
  world().LoadSceneNow(1);
  DurodHTPanel* slots = Slots();
  game::ZqPlayerPrefs::SetInt(game::RUZURE::AdManager::kNoAdsKey, 1);
  slots->SetDurod(true);
  slots->SetHT(true);
  EXPECT_EQ(CountCalls("OpenYsAd", "load_msg"), 0);
  EXPECT_EQ(CountCalls("OpenYsAdWhenReady", "mini_video"), 1);
  // The same panel opens the native ad once the key is cleared, so the key is looked at on each
  // show and not remembered from when the panel was made.
  game::ZqPlayerPrefs::SetInt(game::RUZURE::AdManager::kNoAdsKey, 0);
  slots->SetDurod(true);
  slots->SetDurod(false);
  EXPECT_EQ(CountCalls("OpenYsAd", "load_msg"), 1);
  EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
}

TEST_F(AdSlotsTest, SlotsStayOffWhenThePublisherDoesNotEnableThem) {
  Configure(R"({"switches": {"ISYUANS": false}})");
  world().LoadSceneNow(1);
  DurodHTPanel* slots = Slots();
  slots->SetDurod(true);
  slots->SetHTState(true);
  // Without a position CountCalls takes in every one, so this covers the native ad and the small
  // video together.
  EXPECT_EQ(CountCalls("OpenYsAd") + CountCalls("OpenYsAdWhenReady"), 0);
}

TEST_F(AdSlotsTest, MenuPanelsReportWhatTheyCover) {
  world().LoadSceneNow(1);
  DurodHTPanel* slots = Slots();
  // The object is inactive while the panel is added and named, so PanelName is already set when
  // the panel is first shown.
  auto panel = [](const char* objectName, game::UIPanelName name) {
    engine::Object* object = engine::Object::Create(objectName);
    object->SetActive(false);
    auto* p = object->AddComponent<game::UIPanel>();
    p->PanelName = name;
    return p;
  };
  game::UIPanel* settings = panel("SettingsPannel", game::UIPanelName::SETTINGS);
  game::UIPanel* lootBox = panel("LootBoxPanel", game::UIPanelName::LOOT_BOX);
  game::UIPanel* squad = panel("SquadPanel", game::UIPanelName::SQUAD);
  settings->ShowInstantly();
  lootBox->ShowInstantly();
  squad->ShowInstantly();  // covers nothing
  // Three panels are open but only the settings and the loot box count. The native ad opened once,
  // so the loot box covers the video without asking for that ad.
  EXPECT_EQ(slots->htNumber, 2);
  EXPECT_EQ(CountCalls("OpenYsAd", "load_msg"), 1);  // the native ad over the settings
  // Hiding the settings undoes both of its effects: the native ad closes and the count falls from
  // 2 to 1. The loot box then holds the video back until its instant hide brings the count to 0.
  settings->HideInstantly(false);
  EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
  lootBox->Hide(0.25f, false);  // the animated hide keeps the count
  EXPECT_EQ(slots->htNumber, 1);
  lootBox->HideInstantly(false);
  EXPECT_EQ(slots->htNumber, 0);
  EXPECT_EQ(LastVideoCall(), "shown");
}

TEST_F(AdSlotsTest, TheNativeAdShowsUnderAnOpenLottery) {
  // The panel has to exist before the lottery, which reports to it as soon as it is added. The
  // result is read from the publisher's records, so the pointer is not needed.
  Slots();
  engine::Object* lottery = engine::Object::Create("Lottery");
  lottery->AddComponent<game::LotteryManager>();
  EXPECT_EQ(CountCalls("OpenYsAd", "load_msg"), 1);
  lottery->SetActive(false);
  EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);
}

TEST_F(AdSlotsTest, TheIconSwitchIsAskedAgainEveryTwoSecondsWhileBlank) {
  // The answer takes 3 seconds, so the questions at 0 and 2 seconds come back blank and the one at
  // 4 seconds gets "0". The 302 frames run in all end just after 5 seconds, short of a question at
  // 6.
  Configure(R"({"customSwitches": {"vlogo": "0"}, "customSwitchDelaySeconds": 3})");
  auto* icons = engine::Object::Create("Icons")->AddComponent<game::IsAdVidieoManager>();
  auto* icon = engine::Object::Create("Icon")->AddComponent<game::IsAdVideoImage>();
  Frames(2);
  EXPECT_TRUE(icons->isSwitch);  // icons show until the switch is known
  EXPECT_EQ(icon->canvasGroup->alpha, 1.0f);
  Frames(5 * 60);
  EXPECT_EQ(log().Count("是否展示视频图标result："), 3);  // at 0, 2 and 4 s; only the last answered
  EXPECT_FALSE(icons->isSwitch);
  EXPECT_EQ(icon->canvasGroup->alpha, 0.0f);
}

TEST_F(AdSlotsTest, AVideoButtonShowsWhileItsVideoIsLoadedAndPassesTheOutcome) {
  Configure(R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0}})");
  engine::Object* object = engine::Object::Create("ButVideoAD");
  // Kept inactive until the position, button and callback are set, because the button checks for
  // its video when it is enabled.
  object->SetActive(false);
  auto* button = object->AddComponent<engine::Button>();
  auto* videoButton = object->AddComponent<game::IsReadyVideo>();
  videoButton->adName = game::RUZURE::ADNAME::revive_video;
  videoButton->openVideo = button;
  int watched = 0;
  videoButton->callBack = [&](bool ok) { watched += ok ? 1 : 0; };
  object->SetActive(true);
  // No video is loaded yet, so the button is hidden by a zero scale while its object stays active.
  EXPECT_EQ(object->transform().localScale(), glm::vec3(0.0f));
  Frames(2);
  // Switching the object off and on makes the button check again, now that two frames have let the
  // video load.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(object->transform().localScale(), glm::vec3(1.0f));
  button->onClick.Raise();
  Frames(3);
  // Only true outcomes are added up, so 1 means the callback reported success exactly once.
  EXPECT_EQ(watched, 1);
}

}  // namespace
