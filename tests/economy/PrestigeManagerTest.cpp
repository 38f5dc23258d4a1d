// Prestige: a level per full loop of the worlds, checked at every menu start, its reward popup, and what the
// enemies read of it.
#include "economy/PrestigeManager.h"

#include <gtest/gtest.h>

#include "MenuScene.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/PrestigeRewardPopup.h"
#include "economy/RecapElementLootBox.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "support/TestWorld.h"

namespace {

using game::PrestigeManager;
using game::ZqPlayerPrefs;

constexpr int kMenuScene = 1;

class PrestigeManagerTest : public testing_support::WorldTest {
 protected:
  PrestigeManagerTest() { ZqPlayerPrefs::ClearCaches(); }
  ~PrestigeManagerTest() override { ZqPlayerPrefs::ClearCaches(); }

  // The menu scene as shipped (two worlds, four prestige levels), entered by a player past the tutorial who
  // stands in world w.
  PrestigeManager& MenuInWorld(int w) {
    economytest::PastTheTutorial(w);
    world().LoadSceneNow(kMenuScene);
    Frames(1);
    EXPECT_TRUE(PrestigeManager::Instance);
    return *PrestigeManager::Instance;
  }
  game::PrestigeRewardPopup& Popup() { return *engine::FindObjectOfType<game::PrestigeRewardPopup>(true); }
  int Reached() {
    return game::AchievementsManager::Instance->Find("PRESTIGE_REACHED_ALLTIME")->currentProgress;
  }
};

TEST_F(PrestigeManagerTest, EachFullLoopOfTheWorldsRaisesTheLevelOnce) {
  struct Visit {
    int world;
    int level;
    int loops;
    bool popup;
  } visits[] = {
      {1, 0, 0, false}, {2, 0, 0, false},   // the first pass through both worlds
      {3, 1, 1, true},  {3, 1, 1, false},   // the second pass begins; a later menu start in it gives nothing
      {4, 1, 1, false}, {9, 2, 2, true},    // one level per menu start, however many loops are behind
      {9, 3, 3, true},  {11, 3, 3, false},  // the last level: refused, and the loop count stays
  };
  int reached = 0;
  for (const Visit& v : visits) {
    SCOPED_TRACE("world " + std::to_string(v.world));
    PrestigeManager& prestige = MenuInWorld(v.world);
    EXPECT_EQ(prestige.currentPrestigeIndex, v.level);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(prestige.KEY_currentPrestigeIndex, 0), v.level);
    EXPECT_EQ(ZqPlayerPrefs::GetInt(PrestigeManager::kWorldLoopsKey, 0), v.loops);
    EXPECT_EQ(Popup().object().activeSelf(), v.popup);
    reached += v.popup;
    EXPECT_EQ(log().Count("PRESTIGE - Current Prestige Level"), reached);
    EXPECT_EQ(Reached(), std::min(reached, 1)) << "reported with the new level";
    if (v.popup) Popup().Collect();
    Frames(30);
  }

  Relaunch();
  ZqPlayerPrefs::ClearCaches();
  EXPECT_EQ(MenuInWorld(11).currentPrestigeIndex, 3) << "the level is stored";
}

TEST_F(PrestigeManagerTest, ThePopupShowsTheTwoColoursAndGrantsItsRewardOnce) {
  PrestigeManager& prestige = MenuInWorld(3);
  game::PrestigeRewardPopup& popup = Popup();
  const auto& levels = prestige.prestigeData->prestiges;
  EXPECT_EQ(popup.beforeEnemy->color, levels[0].enemyColor);
  EXPECT_EQ(popup.afterEnemy->color, levels[1].enemyColor);
  EXPECT_EQ(popup.recapItemInstance->countText->text, "+50");
  EXPECT_EQ(popup.recapItemInstance->nameText->text, "Gems");
  Frames(40);
  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  const int gems = wallet.totalHardCurrency, gold = wallet.totalCurrency;
  popup.Collect();
  popup.Collect();  // a second press while it closes
  Frames(120);
  EXPECT_EQ(wallet.totalHardCurrency, gems + 50);
  EXPECT_EQ(wallet.totalCurrency, gold);
  EXPECT_FALSE(popup.object().activeSelf());

  MenuInWorld(5);  // a fresh menu scene: its wallet is a new one
  game::PrestigeRewardPopup& next = Popup();
  EXPECT_EQ(next.beforeEnemy->color, levels[1].enemyColor);
  EXPECT_EQ(next.recapItemInstance->nameText->text, "Gold");
  const int goldNow = game::CurrencyManager::Instance->totalCurrency;
  next.Collect();
  Frames(120);
  EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, goldNow + 5000) << "a gold level pays soft currency";
}

TEST_F(PrestigeManagerTest, EnemiesReadTheLevelInForce) {
  EXPECT_EQ(PrestigeManager::EnemyColor(), PrestigeManager::kNoPrestigeColor);
  EXPECT_EQ(PrestigeManager::EnemyHealthIncrement(), 0.0f);
  ZqPlayerPrefs::SetInt("PRESTIGE_CurrentPrestige", 2);
  PrestigeManager& prestige = MenuInWorld(1);
  const auto& level = prestige.prestigeData->prestiges[2];
  EXPECT_EQ(PrestigeManager::EnemyColor(), level.enemyColor);
  EXPECT_EQ(PrestigeManager::EnemyDimColor(), glm::vec4(level.enemyColor.r / 2, level.enemyColor.g / 2,
                                                        level.enemyColor.b / 2, level.enemyColor.a));
  EXPECT_EQ(PrestigeManager::EnemyHealthIncrement(), level.enemyHealthIncrement);
  EXPECT_EQ(PrestigeManager::EnemyDamageIncrement(), level.enemyDamageIncrement);
}

}  // namespace
