// The season pass in the shipped menu: experience gathered in a run waits on the widget, the pass screen
// opens from it, plays the level-up, and an opened step's reward is claimed from its row.
#include <gtest/gtest.h>

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassItemDisplayer.h"
#include "economy/BattlePassManager.h"
#include "economy/BattlePassWidget.h"
#include "economy/CurrencyManager.h"
#include "economy/MenuScene.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/ui/UiTestDriver.h"
#include "publisher/VQToolTimeManager.h"
#include "support/TestWorld.h"
#include "ui/UIController.h"

namespace {

using game::BattlePassManager;

constexpr int kMenuScene = 1;

class SeasonPassScreenTest : public testing_support::WorldTest {
 protected:
  SeasonPassScreenTest() {
    game::ZqPlayerPrefs::ClearCaches();
    clock().SetLocal(engine::DateTime(2026, 3, 1, 12, 0, 0));
    game::VQToolTimeManager::ResetStatics();
  }
  ~SeasonPassScreenTest() override {
    game::ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
    game::BattlePassItemDisplayer::isUnlock = false;
  }

  // The season's file as a run leaves it: `kills` points gathered at level 1.
  void AfterARun(int kills) {
    game::BattlePassSave save;
    save.progress = kills;
    save.previousProgress = 0;
    save.previousDateInMilliseconds = BattlePassManager::MillisecondsSinceEpoch(engine::DateTime(2026, 2, 28));
    save.battlePassStepSaves.resize(50);
    const auto stream = save.Serialize();
    ASSERT_TRUE(engine::Files::WriteAll(dataDir() / "BattlePassProgress_season_1.dat",
                                        std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size())));
  }
  BattlePassManager& Menu() {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(kMenuScene);
    Frames(1);
    EXPECT_TRUE(BattlePassManager::Instance);
    return *BattlePassManager::Instance;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
  static engine::Object& Cell(int row, const char* track) {
    engine::Object* cell =
        engine::UiTestDriver::Find("MenuUI/BattlePass/Root/Scroll/Content/Step " + std::to_string(row) + "/" + track);
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
};

TEST_F(SeasonPassScreenTest, ARunsKillsOpenAStepOnTheScreenAndItsRewardIsClaimedOnce) {
  AfterARun(7);  // the second step asks for 5
  BattlePassManager& pass = Menu();
  EXPECT_EQ(pass.battlePass->id, "season_1");
  EXPECT_EQ(pass.level, 1);
  Seconds(6);  // the widget's skulls and bar
  auto* widget = engine::FindObjectOfType<game::BattlePassWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->readyToCollectGO->activeSelf()) << "the level-up waits on the widget";

  const engine::PressResult open = engine::UiTestDriver::Press(widget->object());
  ASSERT_TRUE(open) << open.reason;
  EXPECT_EQ(game::UIController::Instance->GetCurrentPanel()->PanelName, game::UIPanelName::BATTLE_PASS);
  Seconds(6);  // scroll to the lock, unlock, scroll to the new lock
  EXPECT_EQ(pass.level, 2);
  EXPECT_EQ(pass.progress, 2);
  EXPECT_FALSE(game::BattlePassItemDisplayer::isUnlock);

  // The second step's free reward: 5 gems for a watched video, once; the video button goes with it.
  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  const int gems = wallet.totalHardCurrency;
  engine::Object& cell = Cell(2, game::BattlePassItemDisplayer::kVideoCellName);
  ASSERT_NE(cell.GetComponent<game::BattlePassItemDisplayer>()->butVideoAD.get(), nullptr);
  EXPECT_EQ(cell.GetComponent<game::BattlePassItemDisplayer>()->butVideoAD->transform().localPosition(),
            glm::vec3(0, -129, 0));
  const engine::PressResult claim = engine::UiTestDriver::Press(cell);
  ASSERT_TRUE(claim) << claim.reason;
  Seconds(2);
  EXPECT_EQ(wallet.totalHardCurrency, gems + 5);
  EXPECT_EQ(cell.GetComponent<game::BattlePassItemDisplayer>()->butVideoAD.get(), nullptr);
  engine::UiTestDriver::Press(cell);
  Seconds(2);
  EXPECT_EQ(wallet.totalHardCurrency, gems + 5);
  EXPECT_EQ(Cell(3, game::BattlePassItemDisplayer::kVideoCellName).GetComponent<game::BattlePassItemDisplayer>()
                ->butVideoAD->activeSelf(), true) << "rewards still waiting keep theirs";

  const engine::PressResult close = engine::UiTestDriver::Press("MenuUI/BattlePass/Root/Close");
  ASSERT_TRUE(close) << close.reason;
  EXPECT_EQ(game::UIController::Instance->GetCurrentPanel()->PanelName, game::UIPanelName::TITLE_SCREEN);
}

}  // namespace
