// The tool layer: the back key's exit flow, the once-a-day update notice and the hidden debug tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputInjector.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/RUZURE/ExitPanel.h"
#include "publisher/RUZURE/LoadingUIPanel.h"
#include "publisher/RUZURE/MultiTap5Button.h"
#include "publisher/RUZURE/UIManager.h"
#include "publisher/RUZURE/UpdatePannel.h"
#include "tests/publisher/PublisherFixture.h"

namespace {

using namespace game::RUZURE;
using publishertest::CountCalls;
using publishertest::PublisherTest;

class ToolLayerTest : public PublisherTest {
 protected:
  // The panel and its button are in place before the manager is added and the first frame runs,
  // because the manager registers the panels below it and the panel needs its button when it
  // starts.
  void MakeRoot() {
    engine::Object* root = engine::Object::Create("ToolRoot");
    engine::Object* exit = engine::Object::Create("ExitPanel", root);
    exitPanel = exit->AddComponent<ExitPanel>();
    engine::Object* carryOn = engine::Object::Create("Continue", exit);
    continueButton = carryOn->AddComponent<engine::Button>();
    exitPanel->ButContinue = continueButton;
    manager = root->AddComponent<UIManager>();
    Frames(1);
  }
  // Press and release each get a frame of their own, so that a second call counts as a new key
  // press and not as a key still held.
  void PressBack() {
    engine::InputInjector::NextKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::InputInjector::NextKey(engine::KeyCode::Escape, false);
    Frames(1);
  }

  // Null until MakeRoot has run, so each test calls it before touching them.
  UIManager* manager = nullptr;
  ExitPanel* exitPanel = nullptr;
  engine::Button* continueButton = nullptr;
};

// A name with no panel under the root gives null and not an error, so callers have to check the
// result.
TEST_F(ToolLayerTest, RootRegistersItsPanelsAndSendsHomeShow) {
  MakeRoot();
  EXPECT_EQ(manager->Find("ExitPanel"), exitPanel);
  EXPECT_EQ(manager->Find("GuidePanel"), nullptr);
  EXPECT_NE(LastEvent("app_home_show"), nullptr);
}

// Opening the panel stops game time and asks for one interstitial; Continue undoes the pause and
// arms the back key again. The ad count runs on over the whole test, so the second opening brings
// it to 2.
TEST_F(ToolLayerTest, BackKeyOpensTheExitPanelOnceUntilContinue) {
  MakeRoot();
  PressBack();
  EXPECT_TRUE(manager->IsQuit());
  EXPECT_TRUE(exitPanel->isEnable);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(CountCalls("OpenAd", "exit_game"), 1);

  PressBack();  // already up: nothing more
  EXPECT_EQ(CountCalls("OpenAd", "exit_game"), 1);

  continueButton->onClick.Raise();
  EXPECT_FALSE(manager->IsQuit());
  EXPECT_FALSE(exitPanel->isEnable);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(log().Contains("继续游戏"));

  PressBack();
  EXPECT_EQ(CountCalls("OpenAd", "exit_game"), 2);
}

TEST_F(ToolLayerTest, ABuyerOfNoAdsGetsTheExitPanelWithoutTheInterstitial) {
  // Stored before the root is made, so the purchase is already known when the tool layer starts.
  game::ZqPlayerPrefs::SetInt(AdManager::kNoAdsKey, 1);
  MakeRoot();
  PressBack();
  EXPECT_TRUE(exitPanel->isEnable);
  EXPECT_EQ(CountCalls("OpenAd", "exit_game"), 0);
}

// With supportExit set, the back key hands over to the publisher's own dialog; the game's panel
// stays closed and no interstitial is requested.
TEST_F(ToolLayerTest, TheSdkExitDialogReplacesTheGamesPanel) {
  Configure(R"({"supportExit": true})");
  MakeRoot();
  PressBack();
  EXPECT_EQ(CountCalls("OpenExitGame"), 1);
  EXPECT_EQ(CountCalls("OpenAd", "exit_game"), 0);
  EXPECT_FALSE(exitPanel->isEnable);
}

// The second request must not create another manager, and both the manager and the slots panel
// have to outlive a scene change.
TEST_F(ToolLayerTest, TheToolLayerIsInstalledOncePerProcess) {
  engine::Object* rootTemplate = engine::Object::Create("ToolRootTemplate");
  rootTemplate->SetActive(false);
  rootTemplate->AddComponent<UIManager>();
  engine::Object* slotsTemplate = engine::Object::Create("SlotsTemplate");
  slotsTemplate->SetActive(false);
  LoadingUIPanel::StartRuZure(rootTemplate, slotsTemplate);
  Frames(1);
  LoadingUIPanel::StartRuZure(rootTemplate, slotsTemplate);  // the loader asks again when it starts
  Frames(1);
  EXPECT_EQ(engine::FindObjectsOfType<UIManager>().size(), 1u);
  ASSERT_NE(LoadingUIPanel::slotsPanel.get(), nullptr);
  world().LoadSceneNow(1);
  EXPECT_NE(UIManager::Inst.get(), nullptr);
  EXPECT_NE(LoadingUIPanel::slotsPanel.get(), nullptr);
}

class UpdatePanelTest : public PublisherTest {
 protected:
  // Each call plays one start of the game: the panel decides during the frame run here whether to
  // show, so its references are set before it. closeButton then points to the newest panel's
  // button.
  UpdatePannel* MakePanel() {
    engine::Object* object = engine::Object::Create("UpdatePannel");
    engine::Object* close = engine::Object::Create("Close", object);
    closeButton = close->AddComponent<engine::Button>();
    UpdatePannel* panel = object->AddComponent<UpdatePannel>();
    panel->butClose = closeButton;
    panel->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    Frames(1);
    return panel;
  }
  engine::Button* closeButton = nullptr;
};

TEST_F(UpdatePanelTest, ShowsOnlyOnTheFirstStartOfADay) {
  // Fixes the date, so that both panels start on the same day and the second finds the day already
  // used.
  clock().SetLocal(engine::DateTime(2026, 3, 10, 9, 0, 0));
  Configure(
      R"({"updateInfo": {"flag": "2", "version": "2.0", "downurl": "https://store.test/app", "tips": ""}})");
  UpdatePannel* first = MakePanel();
  EXPECT_TRUE(first->IsActive);
  EXPECT_TRUE(closeButton->object().activeSelf());
  EXPECT_EQ(game::UJ::VersionUpdate::newVersionDesc, game::UJ::VersionUpdate::DefVersionDesc);
  EXPECT_EQ(game::UJ::VersionUpdate::newVersionUrl, "https://store.test/app");

  UpdatePannel* second = MakePanel();  // another start the same day
  EXPECT_FALSE(second->IsActive);
}

// Flag 1 forces the update and hides the close control, where flag 2 in the test above leaves it.
TEST_F(UpdatePanelTest, AForcedUpdateHasNoCloseControl) {
  Configure(
      R"({"updateInfo": {"flag": "1", "version": "2.0", "downurl": "https://store.test/app", "tips": "New"}})");
  UpdatePannel* panel = MakePanel();
  EXPECT_TRUE(panel->IsActive);
  EXPECT_TRUE(game::UJ::VersionUpdate::forceUpdate);
  EXPECT_FALSE(closeButton->object().activeSelf());
  EXPECT_EQ(game::UJ::VersionUpdate::newVersionDesc, "New");
}

TEST_F(UpdatePanelTest, AnUnusableRecordShowsNothingButStillConsumesTheDay) {
  Configure(R"({"updateInfo": {"flag": "2", "version": "", "downurl": "https://store.test/app"}})");
  EXPECT_FALSE(MakePanel()->IsActive);
  // The record does carry a download address, but it is refused as a whole and the address is not
  // taken over.
  EXPECT_EQ(game::UJ::VersionUpdate::newVersionUrl, "about:blank");
  // The first call of a day returns false, so true here proves that the panel made that call
  // before it judged the record.
  EXPECT_TRUE(game::VQToolTimeManager::GetDayState());
}

// The limit applies to the gap between two taps, not to the whole series: the first nine run from
// 11.5 to 23.5 seconds and all count.
TEST_F(PublisherTest, TenQuickTapsOpenTheDebugDialog) {
  engine::Object* object = engine::Object::Create("Tap");
  auto* button = object->AddComponent<MultiTap5Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  engine::PointerEventData data;
  float now = 10;
  for (int i = 0; i < 9; ++i) button->Tap(data, now += 1.5f);
  EXPECT_EQ(clicks, 0);
  button->Tap(data, now += 2.5f);  // a pause of more than 2 s starts again
  // The late tap counts as the first of a new series, and these eight make nine. Had the pause not
  // restarted the count, that late tap would have been the tenth.
  for (int i = 0; i < 8; ++i) button->Tap(data, now += 0.1f);
  EXPECT_EQ(engine::PublisherSdk::Calls().size(), 0u);
  button->Tap(data, now += 0.1f);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(CountCalls("ShowQHDebugDialog"), 1);
  // Back at zero, so opening the dialog again takes a full series.
  EXPECT_EQ(button->_tapCount, 0);
}

}  // namespace
