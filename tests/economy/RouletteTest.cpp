// The reels: the lottery's three distinct results, the forced result after an unlock, never-obtained
// units left out, the shipped room lottery played through, the stands' saved offers and gold checks, and the
// shipped shop room's stands.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/InGameShopManager.h"
#include "economy/LotteryManager.h"
#include "economy/PackDraw.h"
#include "economy/RewardManager.h"
#include "economy/RouletteController.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/GameManager.h"
#include "squad/RallyPointController.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "flow/FlowFixture.h"
#include "ui/UIController.h"
#include "ui/UIPanel_Reward.h"

namespace {

using game::InGameShopManager;
using game::LotteryManager;
using game::LotteryReward;
using game::RouletteController;
using game::RouletteType;
using game::ZqPlayerPrefs;

// Fixture for reels under either kind of owner, a lottery or a shop stand. Tests build a small
// owner with ThreeReels or load the shipped game scene, roll, and compare the titles the reels
// ended on. The rewards belong to the fixture, and the reels of one owner list the same objects.
class RouletteTest : public flowtest::FlowTest {
 protected:
  LotteryReward* Reward(const std::string& title, float weight, int price = 0) {
    auto& reward = owned_.emplace_back(std::make_unique<LotteryReward>());
    reward->title = title;
    reward->weight = weight;
    reward->price = price;
    return reward.get();
  }
  // An owner (lottery or stand) with three reels listing `rewards`; reels wake under their owner.
  template <class Owner>
  Owner& ThreeReels(const std::vector<LotteryReward*>& rewards, RouletteType type) {
    // The owner is built inactive so that nothing wakes half wired: its type, reward lists and
    // reels are all in place before SetActive(true) below.
    engine::Object* root = engine::Object::Create("Owner");
    root->SetActive(false);
    auto* owner = root->AddComponent<Owner>();
    for (int i = 0; i < 3; ++i) {
      engine::Object* reelObject = engine::Object::Create("Reel" + std::to_string(i));
      reelObject->SetParent(root, false);
      auto* reel = reelObject->AddComponent<RouletteController>();
      reel->rouletteType = type;
      // Each reel gets a list of its own over shared rewards, so an entry dropped from one reel's
      // list is not dropped from the others by that.
      for (LotteryReward* reward : rewards) reel->rewards.emplace_back(reward);
      owner->roulettes.emplace_back(reel);
    }
    // Switched off before the owner wakes, so the first roll is the one a test asks for. The
    // condition is resolved at compile time, and for a stand the assignment is not compiled at
    // all.
    if constexpr (std::is_same_v<Owner, LotteryManager>) owner->shallRollOnEnable = false;
    root->SetActive(true);
    return *owner;
  }
  // Titles in reel order. A reel without a result gives an empty string, so the positions still
  // match the reels.
  static std::vector<std::string> Results(const std::vector<engine::Ref<RouletteController>>& reels) {
    std::vector<std::string> titles;
    for (const auto& reel : reels) titles.push_back(reel->rouletteReward ? reel->rouletteReward->title : "");
    return titles;
  }

 private:
  std::vector<std::unique_ptr<LotteryReward>> owned_;
};

TEST_F(RouletteTest, TheThreeReelsShowThreeTitlesAndAnUnlockedUnitForcesTheFirstReel) {
  // A fixed seed makes the fifty rolls below the same on each run.
  engine::Random::InitState(7);
  LotteryManager& lottery =
      ThreeReels<LotteryManager>({Reward("RIFLE", 1), Reward("SHOTGUN", 1), Reward("GRENADE", 2)},
                                 RouletteType::Lottery);
  for (int roll = 0; roll < 50; ++roll) {
    lottery.Roll();
    const auto titles = Results(lottery.roulettes);
    // Three titles on three reels: a set of size three means no title came twice, whatever the
    // weights.
    EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), 3u) << roll;
  }
  // The stored title is used by one roll. It goes to the first reel, and the other two must still
  // differ from it.
  engine::SettingsStore::Current().SetString("LastUnlockedUnit", "SHOTGUN");
  lottery.Roll();
  const auto titles = Results(lottery.roulettes);
  EXPECT_EQ(titles[0], "SHOTGUN");
  EXPECT_NE(titles[1], "SHOTGUN");
  EXPECT_NE(titles[2], "SHOTGUN");
  EXPECT_EQ(engine::SettingsStore::Current().GetString("LastUnlockedUnit"), "") << "cleared once used";

  // Weights (1, 0, 3): the entry weighted 0 never comes but as the last one.
  int drawn[3] = {0, 0, 0};
  // The expected share of the first entry is 1 / (1 + 0 + 3) = 0.25. Over 4000 draws the standard
  // deviation of that share is about 0.007, so the tolerance of 0.03 leaves more than four of them
  // on either side.
  for (int i = 0; i < 4000; ++i) ++drawn[game::GetRandomWeightedIndex({1.0f, 0.0f, 3.0f}, 3)];
  EXPECT_EQ(drawn[1], 0);
  EXPECT_NEAR(drawn[0] / 4000.0, 0.25, 0.03);
}

TEST_F(RouletteTest, UnitsNeverObtainedAreLeftOutExceptTheStarters) {
  // One point of experience is enough to count as obtained, even at level 0. SNIPER has no such
  // record, and its weight of 50 out of 53 would bring it up in nearly every roll if it were still
  // in the draw.
  ZqPlayerPrefs::SetInt("NINJALevel", 0);
  ZqPlayerPrefs::SetInt("NINJAExperience", 1);
  LotteryManager& lottery = ThreeReels<LotteryManager>(
      {Reward("SNIPER", 50), Reward("GRENADE", 1), Reward("NINJA", 1), Reward("DAMAGE", 1)}, RouletteType::Lottery);
  for (int roll = 0; roll < 20; ++roll) {
    lottery.Roll();
    for (const std::string& title : Results(lottery.roulettes)) EXPECT_NE(title, "SNIPER");
  }
  // The reel's own list is checked too: the entry is removed from it, not merely passed over by
  // the draw. GRENADE stays without any record written here, and DAMAGE stays as well.
  std::set<std::string> left;
  for (const auto& reward : lottery.roulettes[0]->rewards) left.insert(reward->title);
  EXPECT_EQ(left, (std::set<std::string>{"GRENADE", "NINJA", "DAMAGE"}));
}

TEST_F(RouletteTest, TheShippedRoomLotterySpinsOneFreePickAtTheFirstLevelAndItsClaimResumesTheRun) {
  world().LoadSceneNow(2);
  Frames(2);
  game::GameManager::Instance->StartSession(1);
  LotteryManager& lottery = *game::UIController::Instance->squadIncrementLottery;
  // Set before the object is activated, because activation is what starts the roll.
  lottery.shallRollOnEnable = true;
  lottery.object().SetActive(true);
  // The run is paused while the reels turn, yet they still stop within the 90 frames below, so the
  // spin does not depend on the run going on.
  game::GameManager::Instance->Pause();
  ASSERT_EQ(lottery.roulettes.size(), 3u);
  RouletteController& first = *lottery.roulettes[0];
  EXPECT_FALSE(first.button->interactable) << "spinning";
  Frames(90);
  EXPECT_EQ(LotteryManager::rollNum, 3);
  for (const auto& reel : lottery.roulettes) {
    EXPECT_TRUE(reel->button->interactable);
    EXPECT_EQ(reel->currentSlot.reward.get(), reel->rouletteReward.get()) << "stopped on its result";
  }
  first.SelectReward();
  EXPECT_EQ(game::RewardManager::Instance->reward.get(), first.rouletteReward.get());
  for (const auto& reel : lottery.roulettes) EXPECT_TRUE(reel->IsPurchased()) << "one pick at the first level";
  // The search includes inactive objects, so finding the panel does not show that it is open; the
  // activeSelf check does.
  auto* claim = engine::FindObjectOfType<game::UIPanel_Reward>(true);
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(claim->object().activeSelf()) << "the reward's preview is open";
  claim->Get();
  EXPECT_FALSE(lottery.object().activeSelf());
  EXPECT_EQ(game::GameManager::Instance->CurrentGameState, game::GameState::IN_GAME);
}

TEST_F(RouletteTest, AStandKeepsItsOfferPerWorldAndRoomAndSellsOnlyForEnoughGold) {
  // The world number leads the stand's ID: theme 2 gives "02", followed by "00" and the shop type.
  // The offer is stored under that ID.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, 2);
  auto* wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
  engine::Object::Create("Rewards")->AddComponent<game::RewardManager>();
  const std::vector<LotteryReward*> offer = {Reward("DAMAGE", 1, 150), Reward("SPEED", 1, 100),
                                             Reward("SHIELD", 1, 80)};
  InGameShopManager& stand = ThreeReels<InGameShopManager>(offer, RouletteType::Shop);
  // The type must be set before Roll, which builds the ID from it.
  stand.shopType = InGameShopManager::ShopType::BlackMarket;
  stand.Roll();
  EXPECT_EQ(stand.ID, "02_00_BlackMarket");
  const auto first = Results(stand.roulettes);

  RouletteController& reel = *stand.roulettes[0];
  // The price comes from the drawn reward, since the order of the draw is not fixed. One gold
  // short must change nothing, and the exact price must leave zero.
  const int price = reel.rouletteReward->price;
  wallet->totalCurrency = price - 1;
  reel.SelectReward();
  EXPECT_FALSE(reel.IsPurchased()) << "not enough gold";
  EXPECT_EQ(wallet->totalCurrency, price - 1);
  wallet->totalCurrency = price;
  reel.SelectReward();
  EXPECT_TRUE(reel.IsPurchased());
  EXPECT_EQ(wallet->totalCurrency, 0);

  // A second stand with the same ID. No seed is set in this test, so the same titles in the same
  // order must come from what the first stand stored. The sold mark is kept per reel: the first is
  // sold, the second still open.
  InGameShopManager& again = ThreeReels<InGameShopManager>(offer, RouletteType::Shop);
  again.shopType = InGameShopManager::ShopType::BlackMarket;
  again.Roll();
  EXPECT_EQ(Results(again.roulettes), first) << "the same room of the same world shows the same offer";
  EXPECT_TRUE(again.roulettes[0]->IsPurchased());
  EXPECT_FALSE(again.roulettes[1]->IsPurchased());
}

// The shipped shop room: each stand opens the in-level shop with its own kind of offer, drawn once, and the
// shop's continue control resumes the run; the wheel room's stand opens the wheel.
TEST_F(RouletteTest, TheShippedStandsEachOpenTheirOwnShopOrTheWheel) {
  world().LoadSceneNow(2);
  Frames(2);
  game::GameManager::Instance->StartSession(1);
  game::GameManager::Instance->Resume();
  auto* rally = game::RallyPointController::Instance.get();
  ASSERT_NE(rally, nullptr);
  // Far enough from the squad that a room parked here opens no stand.
  const glm::vec3 away(0.0f, 0.0f, 200.0f);
  // Brings `room` to the squad so that its `stand` stands one step ahead of the rally point.
  auto approach = [&](engine::Object& room, const engine::Object& stand) {
    // The stand's offset is subtracted from the rally point and one unit added ahead. With the
    // rally point at z 5 and the stand 3 beyond its room, the room goes to 5 - 3 + 1 = 3 and the
    // stand ends at 6.
    const glm::vec3 standInRoom = stand.transform().position() - room.transform().position();
    room.transform().SetPosition(rally->transform().position() - standInRoom + glm::vec3(0.0f, 0.0f, 1.0f));
    Frames(2);
    EXPECT_EQ(game::GameManager::Instance->CurrentGameState, game::GameState::PAUSED);
  };
  engine::Object* room = engine::Instantiate(*engine::Resources::LoadTemplate("ROOM_SHOP"));
  // Moved before the first frame runs, so no stand can meet the squad where the room was created.
  room->transform().SetPosition(away);
  Frames(1);
  // Inactive shops are included because a shop is switched on only when its stand opens; the list
  // is taken once and used for all three stands.
  auto shops = engine::FindObjectsOfType<InGameShopManager>(true);
  ASSERT_EQ(shops.size(), 3u);
  const engine::Object* panel = engine::UiTestDriver::Find("UI/IN_GAME_SHOP");
  ASSERT_NE(panel, nullptr);

  struct Case {
    const char* stand;
    InGameShopManager::ShopType shop;
  };
  for (const Case& c : {Case{"ShopStand", InGameShopManager::ShopType::InGameShop},
                        Case{"BlackMarketStand", InGameShopManager::ShopType::BlackMarket},
                        Case{"FbiStand", InGameShopManager::ShopType::FBI}}) {
    SCOPED_TRACE(c.stand);
    engine::Object* stand = room->FindChild(c.stand);
    ASSERT_NE(stand, nullptr);
    approach(*room, *stand);
    EXPECT_TRUE(panel->activeInHierarchy());
    for (InGameShopManager* shop : shops) {
      // The three shops share one panel, so opening a stand must also leave the other two kinds
      // switched off.
      EXPECT_EQ(shop->object().activeSelf(), shop->shopType == c.shop);
      if (shop->shopType != c.shop) continue;
      EXPECT_FALSE(shop->ID.empty()) << "drawn when the stand opened";
      for (const std::string& title : Results(shop->roulettes)) EXPECT_FALSE(title.empty());
      // The first reel is sold for its price in gold.
      RouletteController& reel = *shop->roulettes[0];
      // The wallet gets exactly the price, and one frame passes so that the reel can show it
      // before the press. The sale must then leave zero.
      game::CurrencyManager::Instance->totalCurrency = reel.rouletteReward->price;
      Frames(1);
      EXPECT_EQ(reel.price->text, std::to_string(reel.rouletteReward->price));
      ASSERT_TRUE(engine::UiTestDriver::Press(reel.object()));
      EXPECT_TRUE(reel.IsPurchased());
      EXPECT_EQ(game::CurrencyManager::Instance->totalCurrency, 0);
      EXPECT_TRUE(reel.soldOutMark->activeSelf());
    }
    // The room leaves before the shop is closed; otherwise the resumed run would begin with the
    // squad still at the stand.
    room->transform().SetPosition(away);
    ASSERT_TRUE(engine::UiTestDriver::Press("UI/IN_GAME_SHOP/Leave"));
    Frames(30);
    EXPECT_TRUE(game::GameManager::Instance->IsPlaying());
    EXPECT_FALSE(panel->activeInHierarchy());
  }

  engine::Object* wheelRoom = engine::Instantiate(*engine::Resources::LoadTemplate("ROOM_WHEEL"));
  wheelRoom->transform().SetPosition(away);
  Frames(1);
  approach(*wheelRoom, *wheelRoom->FindChild("WheelStand"));
  EXPECT_TRUE(engine::UiTestDriver::Find("UI/FORTUNE_WHEEL")->activeInHierarchy());
}

}  // namespace
