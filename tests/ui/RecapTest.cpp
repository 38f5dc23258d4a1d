// The run recaps: the figures each mode shows, the solo run's own grants, and where the next control leads.
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyManager.h"
#include "economy/RewardManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FlowFixture.h"
#include "ui/TranslationManager.h"
#include "ui/UIPanel_WorldProgress.h"

using namespace game;

namespace {

// Builds a recap panel in code, fills the stored run keys and the game's singletons, then wakes
// the panel and reads what it wrote. The panel takes its figures in its start step, so keys,
// rewards and singletons must be in place before Show. Later changes need a new recap, as the gold
// room test makes. The derived fixture further down adds a playable level and follows the next
// control out of the recap.
class RecapTest : public flowtest::FlowTest {
 protected:
  // A hidden recap with every text, one gold icon and `rows` reward rows.
  UIPanel_WorldProgress* MakeRecap(UIPanelName name = UIPanelName::WORLD_PROGRESS, size_t rows = 1) {
    engine::Object* root = engine::Object::Create("Recap");
    // Asleep until Show, so the panel does not start with its name and references still unset.
    root->SetActive(false);
    recap = root->AddComponent<UIPanel_WorldProgress>();
    recap->PanelName = name;
    auto text = [&](const char* n) { return engine::Object::Create(n, root)->AddComponent<engine::Text>(); };
    auto image = [&](const char* n) {
      return engine::Object::Create(n, root)->AddComponent<engine::Image>();
    };
    recap->title = text("Title");
    recap->goldFoundTitle = text("GoldTitle");
    recap->goldFound = text("Gold");
    recap->enemiesKilled = text("Kills");
    recap->timeSurvived = text("Time");
    recap->currentWorld = text("World");
    recap->goldIcons.emplace_back(image("GoldIcon"));
    // The plain coin comes first and the seasonal icons follow, so this list runs one ahead of
    // seasonalCurrencyNames: "Candies" is name 0 but its icon is entry 1.
    recap->currencyIcons = {"coin", "candy", "gift"};
    recap->bonusRewardParent = engine::Object::Create("Bonus", root);
    for (size_t i = 0; i < rows; ++i) {
      const std::string n = std::to_string(i);
      recap->rewards.push_back({image(("RowImage" + n).c_str()), text(("RowTitle" + n).c_str()),
                                text(("RowQuantity" + n).c_str())});
    }
    recap->nextButton = engine::Object::Create("Next", root)->AddComponent<engine::Button>();
    return recap;
  }
  // Shows the recap and lets its start step run.
  void Show() {
    recap->object().SetActive(true);
    Frames(1);
  }
  // The recap gets a raw pointer and owned_ keeps the reward alive for the whole test. Each reward
  // has its own allocation, so growing the vector does not move the earlier ones.
  LotteryReward* Reward(const char* title, int quantity) {
    auto& reward = owned_.emplace_back(std::make_unique<LotteryReward>());
    reward->title = title;
    reward->quantity = quantity;
    reward->renderSprite = std::string(title) + "_icon";
    return reward.get();
  }
  std::string Text(const engine::Ref<engine::TextBase>& t) const { return t->text; }

  UIPanel_WorldProgress* recap = nullptr;
  std::vector<std::unique_ptr<LotteryReward>> owned_;
};

TEST_F(RecapTest, EachModeShowsItsOwnGoldKillsAndTime) {
  struct Case {
    GameMode mode;
    bool seasonal;
    const char* goldKey;
    const char* killKey;
    const char* goldTitle;
    const char* icon;
  };
  const std::vector<Case> cases = {
      {GameMode::Normal, false, "GoldFound", "EnemiesKilled", "", "coin"},
      {GameMode::SoloRun, false, "SoloRunGoldFound", "SoloRunEnemiesKilled", "Gold found", "coin"},
      {GameMode::Endless, true, "EndlessGoldFound", "EndlessEnemiesKilled", "Candies found", "candy"},
  };
  // Gives 31, 32 and 33, so a recap that read another mode's key could not show the expected
  // number by chance.
  int kills = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goldKey);
    ++kills;  // the keys of the earlier runs stay in the store
    Relaunch();
    flowtest::ResetFlowStatics();
    // A static, so every case writes it anew, after the reset and before the run is made.
    GameManager::isSeasonalVariant = c.seasonal;
    MakeRun(c.mode);
    engine::Object::Create("Season")->AddComponent<SeasonalEventManager>()->currentSeasonalEventType =
        SeasonalEventType::Halloween;
    engine::Object::Create("Wallet")->AddComponent<CurrencyManager>()->seasonalCurrencyNames = {"Candies",
                                                                                                "Gifts"};
    // The seasonal title shows only names the translation table holds as translations.
    engine::Object::Create("Translation")->AddComponent<game::TranslationManager>()->translationTexts =
        game::TranslationManager::ParseTable("Halloween\t\t\thalloween\nEndless\t\t\tendless", "test");
    MakeRecap();
    Frames(1);  // the run's start clears the keys of other modes
    SetInt("LM_CurrentTheme", 1);
    SetInt(c.goldKey, 120);
    SetInt(c.killKey, kills);
    // 125.5 s is 2 minutes and 5.5 seconds; the half second is dropped, giving "02:05".
    GameManager::Instance->timeSinceSessionStarted = 125.5f;
    Show();
    EXPECT_EQ(Text(recap->goldFound), "120");
    EXPECT_EQ(Text(recap->enemiesKilled), std::to_string(kills));
    EXPECT_EQ(Text(recap->timeSurvived), "02:05");
    EXPECT_EQ(Text(recap->goldFoundTitle), c.goldTitle);
    if (c.mode != GameMode::Normal) {
      EXPECT_EQ(recap->goldIcons[0]->sprite, c.icon);
    }
    // The stored theme counts from 0 and the text from 1, so theme 1 reads "WORLD 2". The other
    // modes leave the world empty.
    EXPECT_EQ(Text(recap->currentWorld), c.mode == GameMode::Normal ? "WORLD 2" : "");
    if (c.seasonal) {
      // Event and mode on a line each. The table's translations are lower case, which tells them
      // apart from the keys "Halloween" and "Endless".
      EXPECT_EQ(Text(recap->title), "halloween\nendless");
    }
  }
}

TEST_F(RecapTest, AGoldRoomRecapShowsOnlyTheBonusOfferAndTheFirstRecapHidesIt) {
  // Ready for both halves, so when the offer is missing in the second half, an unavailable ad is
  // not the reason.
  RUZURE::AdManager::Instance().adReady["home_mfzs"] = true;
  MakeRun();
  LevelController::Instance = engine::Object::Create("Level")->AddComponent<LevelController>();
  LevelController::Instance->isGoldRoom = true;
  SetInt("GoldFound", 50);
  MakeRecap();
  Show();
  EXPECT_TRUE(recap->bonusRewardParent->activeSelf());
  // Empty although the key holds 50: a gold room's recap does not write the run's figures.
  EXPECT_EQ(Text(recap->goldFound), "");

  LevelController::Instance->isGoldRoom = false;
  // The same panel would not run its start step a second time, so the ordinary room gets a newly
  // built one.
  engine::Destroy(&recap->object());
  MakeRecap();
  Show();
  EXPECT_FALSE(recap->bonusRewardParent->activeSelf());  // no level completed yet
  EXPECT_EQ(Text(recap->goldFound), "50");
}

TEST_F(RecapTest, TheSoloRunGrantsItsRewardsInRowOrderWhenTheRecapStartsAndHidesRowsWithout) {
  MakeRun(GameMode::SoloRun);
  auto* rewards = engine::Object::Create("Rewards")->AddComponent<RewardManager>();
  auto* wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
  // Three rows for two rewards, which leaves the last row without anything to show.
  MakeRecap(UIPanelName::SOLO_RUN_RECAP, 3);
  recap->potentialRewards = {Reward("COINS", 40), Reward("GEMS", 3)};
  Frames(1);
  // Taken after a frame has let the wallet start. The checks compare differences, so the opening
  // balances do not matter.
  const int gold = wallet->totalCurrency, gems = wallet->totalHardCurrency;
  // Nothing is pressed: showing the recap is enough to grant the rewards.
  Show();
  EXPECT_EQ(rewards->claimedCount, 2);
  EXPECT_EQ(wallet->totalCurrency, gold + 40);
  EXPECT_EQ(wallet->totalHardCurrency, gems + 3);
  EXPECT_EQ(Text(recap->rewards[1].rewardTitle), "GEMS");
  EXPECT_EQ(Text(recap->rewards[1].rewardQuantity), "3");
  EXPECT_EQ(recap->rewards[0].rewardImage->sprite, "COINS_icon");
  EXPECT_FALSE(recap->rewards[2].rewardTitle->object().activeSelf());
}

TEST_F(RecapTest, TheSplitEndlessRecapNamesTheModeInsteadOfTheWorld) {
  GameManager::isDoubleMode = true;
  MakeRun(GameMode::Endless);
  MakeRecap(UIPanelName::ENDLESS_RECAP);
  Show();
  // The endless case above, shown on the world progress panel, leaves this same text empty.
  EXPECT_EQ(Text(recap->currentWorld), "裂变模式");
}

// Starts each test with the recap open in room 0 of a two-room level, a tutorial slot and then a
// normal one. One switch therefore reaches the last room, which is what separates the two tests.
class RecapNextTest : public RecapTest {
 protected:
  void SetUp() override {
    MakeRun();
    Room("T_TUTO", "Tuto", "TUTO", {});
    Room("T_A", "Normal", "A", {Many("Normal", 2)});
    Room("T_SHOP", "Shop", "SHOP", {});
    Room("T_WAVE", "Wave", "WAVE", {});
    Room("T_BOSS", "Boss", "BOSS", {});
    Room("T_WHEEL", "Wheel", "WHEEL", {});
    engine::Object* level = Template(
        "L2", {{"name", "L2"}, {"components", {ProceduralLevel({Slot("Tuto"), Slot("Normal")}, {"T_A"})}}});
    SetInt("LM_CurrentTheme", 1);
    // The starting count: it stays at 1 while rooms remain and becomes 2 once the level is
    // completed.
    SetInt("LM_CumulativeLevel", 1);
    auto* levels = engine::Object::Create("Levels")->AddComponent<LevelManager>();
    levels->isSandbox = true;
    levels->level = Play(level);
    // Made last, so the level is already playing when the recap starts.
    MakeRecap();
    Show();
  }
};

TEST_F(RecapNextTest, NextAfterARoomSwitchesToTheNextRoomAndKeepsTheRunKeys) {
  SetInt("HasClearedRoom", 1);
  SetInt("GoldFound", 70);
  recap->Next();
  EXPECT_EQ(Int("CurrentRoomIndex"), 1);
  // Next uses up the cleared flag, so the new room does not begin as already cleared.
  EXPECT_EQ(Int("HasClearedRoom"), 0);
  EXPECT_EQ(Int("GoldFound"), 70);
  EXPECT_EQ(Int("LM_CumulativeLevel"), 1);
  EXPECT_FALSE(recap->nextButton->interactable);
  // Calls Next directly and not through the disabled button, so the guard has to be in Next
  // itself. Without it the index would move on past 1.
  recap->Next();  // a second press does nothing
  EXPECT_EQ(Int("CurrentRoomIndex"), 1);
}

TEST_F(RecapNextTest, NextAfterTheLastRoomCompletesTheLevelAndResetsTheRunKeys) {
  // From room 0 to room 1, the last of the two, so Next has no further room to go to.
  LevelController::Instance->SwitchRoom();
  SetInt("HasClearedRoom", 1);
  SetInt("GoldFound", 70);
  recap->Next();
  EXPECT_EQ(Int("LM_CumulativeLevel"), 2);
  EXPECT_EQ(Int("CurrentRoomIndex"), 0);
  // Unlike a room switch, which kept the 70, completing the level clears the run's gold.
  EXPECT_EQ(Int("GoldFound"), 0);
  EXPECT_EQ(Int("HasClearedRoom"), 0);
}

}  // namespace
