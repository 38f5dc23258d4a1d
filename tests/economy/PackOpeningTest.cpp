// The pack opening show in the shipped menu: a briefcase won there opens at once with its scripted
// content, each unit's copies become experience of its card as it is revealed, then gems and gold; taps
// hurry the show and a last one closes it. A card pack tears under a held finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/BlisterManager.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxOpenPopUpManager.h"
#include "economy/LootBoxRecapPopUpManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/MenuScene.h"
#include "economy/RewardManager.h"
#include "engine/store/SettingsStore.h"
#include "flow/FlowFixture.h"
#include "squad/SquaddieCard.h"
#include "ui/UIController.h"

namespace {

using game::BlisterManager;
using game::LootBoxesManager;
using game::LootBoxOpenPopUpManager;
using game::ZqPlayerPrefs;

class PackOpeningTest : public flowtest::FlowTest {
 protected:
  void LoadMenu() {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(1);
    Frames(2);
    ASSERT_TRUE(LootBoxesManager::instance);
    ASSERT_TRUE(LootBoxOpenPopUpManager::Instance);
  }
  void Tap() {
    LootBoxOpenPopUpManager::Instance->OnClick();
    Frames(1);
  }
  // Frames until the show waits for a tap (its step timer is parked far ahead), at most 10 s.
  void UntilWaiting() {
    for (int i = 0; i < 600 && LootBoxesManager::instance->timer < 100.0f; ++i) Frames(1);
  }
  static int Exp(const char* title) { return ZqPlayerPrefs::GetInt(std::string(title) + "Experience", 0); }
};

TEST_F(PackOpeningTest, ABriefcaseWonInTheMenuRevealsUnitsThenGemsThenGoldGrantingEachAsItComesOut) {
  LoadMenu();
  LootBoxesManager& boxes = *LootBoxesManager::instance;
  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  const int gems = wallet.totalHardCurrency, gold = wallet.totalCurrency;
  const int flamethrowerBefore = Exp("FLAMETHROWER");
  auto reward = std::make_unique<game::LotteryReward>();
  reward->title = "GOLD BRIEFCASE";
  game::RewardManager::Instance->SetReward(reward.get(), false);
  game::RewardManager::Instance->ClaimReward(false);

  EXPECT_TRUE(boxes.openPopup->activeSelf());
  EXPECT_EQ(boxes.steps, 4) << "two units, gems and gold";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("Key_Contenu_Index_lootBOX_Medium", 0), 1) << "the first scripted content";
  game::LootboxAnimationEvents& model = *boxes.currentModel;
  EXPECT_EQ(model.object().name(), "Model_Medium");
  Frames(30);
  EXPECT_FALSE(boxes.canSkip) << "waits for the opening tap";

  Tap();  // opens
  UntilWaiting();
  EXPECT_EQ(engine::SettingsStore::Current().GetString("LastUnlockedUnit"), "FLAMETHROWER");
  Frames(150);  // the gauge fills
  EXPECT_EQ(Exp("FLAMETHROWER"), flamethrowerBefore + 3) << "one point per copy";
  Tap();
  UntilWaiting();
  Tap();  // while the second unit's gauge runs
  EXPECT_EQ(Exp("SHOTGUN"), 1 + 3) << "the starter's own copy plus three, all at the tap";
  UntilWaiting();
  EXPECT_EQ(wallet.totalHardCurrency, gems + 5);
  Tap();
  UntilWaiting();
  EXPECT_EQ(wallet.totalCurrency, gold + 150);
  Tap();
  for (int i = 0; i < 120 && !boxes.canClose; ++i) Frames(1);
  EXPECT_TRUE(boxes.hasFinished);
  EXPECT_TRUE(boxes.canClose);
  EXPECT_EQ(boxes.recapPopUpManager->recapElements.size(), 3u) << "the gold entry is not among those a video may double";
  const std::vector<std::string> order = {"Arrive", "Open", "Next Card", "Next Card", "Last Card", "Close"};
  EXPECT_EQ(model.played, order);

  Tap();  // closes
  EXPECT_FALSE(boxes.openPopup->activeSelf());
  EXPECT_FALSE(boxes.canClose);
}

TEST_F(PackOpeningTest, ACardPackTearsAfterThreeQuartersOfASecondOfHoldingEvenWhenTheFingerLifts) {
  LoadMenu();
  BlisterManager& packs = *BlisterManager::Instance;
  LootBoxOpenPopUpManager& touch = *LootBoxOpenPopUpManager::Instance;
  packs.ShowOpenBlisterPopup(packs.FindBlister(game::Blister::Type::Common));
  ASSERT_TRUE(packs.isReadyToBeOpen);
  touch.StartHolding();
  Frames(36);  // 0.6 s held: 0.3 of the tear
  touch.EndHolding();
  EXPECT_NEAR(packs.timeTearing, 0.3f, 0.02f);
  EXPECT_FALSE(packs.isUnboxing);
  Frames(30);
  EXPECT_NEAR(packs.timeTearing, 0.3f, 0.02f) << "the tear waits for the next hold";
  touch.StartHolding();
  Frames(12);
  EXPECT_TRUE(packs.isUnboxing) << "torn at 0.375";
  touch.EndHolding();
  Tap();
  EXPECT_TRUE(packs.canSkip) << "the click of the lifted finger opens it";
}

}  // namespace
