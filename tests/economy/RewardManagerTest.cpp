// Rewards granted by title in the shipped menu and game scenes: stored counts and the wallet in the menu, the
// squad and pickups in a run, briefcases into the first empty loot slot, and one grant per selection.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Find.h"
#include "engine/store/SettingsStore.h"
#include "flow/FlowFixture.h"
#include "squad/CollectibleController.h"
#include "squad/UnitsManager.h"
#include "economy/MenuScene.h"

namespace {

using game::CollectibleController;
using game::CollectibleType;
using game::CurrencyManager;
using game::LootBoxesManager;
using game::LotteryReward;
using game::RewardManager;
using game::UnitsManager;
using game::ZqPlayerPrefs;

// Fixture for granting rewards by title through the RewardManager of a shipped scene. A test loads
// the menu or the game scene first, then Claim selects a reward built here and claims it. The
// fixture owns those rewards, because the manager is handed a bare pointer that must outlast the
// selection.
class RewardManagerTest : public flowtest::FlowTest {
 protected:
  // Growing the vector moves the unique_ptrs but not the rewards they hold, so pointers returned
  // earlier stay valid through later calls.
  LotteryReward* Reward(const std::string& title, int quantity) {
    auto& reward = owned_.emplace_back(std::make_unique<LotteryReward>());
    reward->title = title;
    reward->quantity = quantity;
    return reward.get();
  }
  // Selecting and claiming are two steps, and a selection pays once. Needs a loaded scene, since
  // Instance is dereferenced unchecked.
  void Claim(const std::string& title, int quantity) {
    RewardManager& rewards = *RewardManager::Instance;
    rewards.SetReward(Reward(title, quantity), false);
    rewards.ClaimReward(false);
  }
  // The tutorial state is stored before the scene loads, so that the menu wakes with it.
  void LoadMenu() {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(1);
    Frames(2);
    ASSERT_TRUE(RewardManager::Instance);
  }
  void LoadGame() {
    world().LoadSceneNow(2);
    Frames(2);
    ASSERT_TRUE(RewardManager::Instance);
    ASSERT_TRUE(UnitsManager::Instance);
  }
  // Each comparison adds 0 or 1. The chest flag keeps coins poured out by a reward apart from
  // other pickups.
  static int Pickups(CollectibleType type, bool fromChest) {
    int n = 0;
    for (auto* pickup : engine::FindObjectsOfType<CollectibleController>())
      n += pickup->type == type && pickup->isFromChest == fromChest;
    return n;
  }
  static std::string Slot(int i) { return engine::SettingsStore::Current().GetString(LootBoxesManager::SlotKey(i)); }
  static void SetSlot(int i, const char* record) {
    engine::SettingsStore::Current().SetString(LootBoxesManager::SlotKey(i), record);
  }

 private:
  std::vector<std::unique_ptr<LotteryReward>> owned_;
};

// What one grant must change, read before and after.
struct GrantCase {
  const char* title;
  int quantity;
  // A function rather than a value, because the loop reads it three times: before the claim, after
  // it, and after the repeat.
  std::function<int()> read;
  int delta;
};

TEST_F(RewardManagerTest, InTheMenuEachKindIsGrantedOnceAndARepeatClaimGrantsNothing) {
  LoadMenu();
  CurrencyManager& wallet = *CurrencyManager::Instance;
  // Builds a reader for one stored counter. The pointer is captured by value and refers to a
  // string literal, so it outlives this call.
  auto key = [](const char* k) { return [k] { return ZqPlayerPrefs::GetInt(k, 0); }; };
  // The amount read back differs by kind: most are stored integers, MAX HP is a stored float cut
  // to an int, and money is read from the live wallet. The unknown title watches gold and gems
  // together and must move neither.
  const std::vector<GrantCase> cases = {
      {"SHOCKBOW", 1, key("BowsAmount"), 1},
      {"MINIGUN AKIMBO", 1, key("AkimboMinigunsAmount"), 1},
      {"SPY", 1, key("UnitsAmount"), 1},
      {"DAMAGE", 1, key("DamageLevel"), 1},
      {"FIRE RATE", 1, key("ShootRateLevel"), 1},
      {"SPEED", 1, key("SpeedLevel"), 1},
      {"DRONE", 1, key("DronesAmount"), 1},
      {"SHIELD", 1, key("HasShield"), 1},
      {"MAX HP", 12,
       [] { return static_cast<int>(engine::SettingsStore::Current().GetFloat("MaxHealthPoints", 0.0f)); }, 12},
      {"COINS", 95, [&] { return wallet.totalCurrency; }, 95},
      {"GEMS", 7, [&] { return wallet.totalHardCurrency; }, 7},
      {"KEY", 1, key("KEY_GoldRoomKeys"), 1},
      {"NO SUCH REWARD", 5, [&] { return wallet.totalCurrency + wallet.totalHardCurrency; }, 0},
  };
  for (const GrantCase& c : cases) {
    SCOPED_TRACE(c.title);
    const int before = c.read();
    Claim(c.title, c.quantity);
    EXPECT_EQ(c.read(), before + c.delta);
    // No SetReward in between, so this claim finds the selection already used.
    RewardManager::Instance->ClaimReward(false);
    EXPECT_EQ(c.read(), before + c.delta) << "a second claim of the same selection";
  }
  ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys", 3);
  Claim("KEY", 1);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0), 3) << "three keys at most";
}

TEST_F(RewardManagerTest, InARunUnitsJoinTheSquadAndHealthAndCoinsComeAsPickups) {
  LoadGame();
  UnitsManager& squad = *UnitsManager::Instance;
  const size_t units = squad.units.size();
  Claim("SHOCKBOW", 1);
  ASSERT_EQ(squad.units.size(), units + 1);
  EXPECT_EQ(squad.units.back()->type, game::UnitType::Bow) << "entry 5 of the unit templates";

  // Ten units of HEAL come as ten pickups. Eleven heal the squad directly: from 10 points, 11 * 5
  // = 55 more gives 65, and the pickup count stays where it was.
  const int heals = Pickups(CollectibleType::Heal, false);
  Claim("HEAL", 10);
  EXPECT_EQ(Pickups(CollectibleType::Heal, false), heals + 10);
  squad.SetHealthPoints(10.0f);
  Claim("HEAL", 11);
  EXPECT_FLOAT_EQ(squad.HealthPoints(), 65.0f) << "5 points per unit of quantity, no pickups";
  EXPECT_EQ(Pickups(CollectibleType::Heal, false), heals + 10);

  const float maxHealth = squad.maxHealthPoints;
  Claim("MAX HP", 12);
  EXPECT_FLOAT_EQ(squad.maxHealthPoints, maxHealth + 12.0f);
  // The count in heals predates the first HEAL claim, so 12 is that claim's ten pickups plus two
  // from 12 / 5 in integer division.
  EXPECT_EQ(Pickups(CollectibleType::Heal, false), heals + 12) << "12 / 5 heal pickups";

  const int gold = CurrencyManager::Instance->totalCurrency;
  Claim("COINS", 95);
  // 95 / 10 gives 9 in integer division; the odd 5 makes no pickup of its own.
  EXPECT_EQ(Pickups(CollectibleType::Coin, true), 9) << "one ten-coin pickup per 10, marked as a chest's";
  EXPECT_EQ(CurrencyManager::Instance->totalCurrency, gold) << "the pickups pay when collected";
}

TEST_F(RewardManagerTest, BriefcasesWonInARunTakeTheFirstEmptySlotAndAreLostWhenAllAreFull) {
  LoadGame();
  // The stored number goes into the next box's record, padded to four digits, and then moves on by
  // one: 7 gives 0007 and leaves 8.
  ZqPlayerPrefs::SetInt("LootBoxNumber", 7);
  SetSlot(0, "Small_Locked_0001");
  SetSlot(1, "Big_Unlocking_0002");
  Claim("METAL BRIEFCASE", 1);
  EXPECT_EQ(Slot(2), "FTUE_Unlockable_0007") << "a player who never finished a level gets the first run's box";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("LastLootSlotFilled", -1), 2);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("LootBoxNumber", 0), 8);

  // With levels behind the player, the title decides the kind of box. StartUnlocking takes the
  // place of the plain claim, so the record is written as already unlocking.
  ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 3);
  RewardManager::Instance->SetReward(Reward("CARBON BRIEFCASE", 1), false);
  RewardManager::Instance->StartUnlocking();
  EXPECT_EQ(Slot(3), "Big_Unlocking_0008");
  Claim("GOLD BRIEFCASE", 1);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("LootBoxNumber", 0), 9) << "every slot full: nothing written";
  EXPECT_EQ(ZqPlayerPrefs::GetInt("LastLootSlotFilled", -1), 3);
  for (int i = 0; i < LootBoxesManager::slotsCount; ++i) EXPECT_EQ(Slot(i).find("Medium"), std::string::npos);
}

}  // namespace
