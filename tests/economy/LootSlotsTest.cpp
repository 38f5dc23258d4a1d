// The menu's loot-box slots: records restored after a restart with their running countdown, one box
// counting down at a time, the VIP's halved duration, and the gem unlock that charges once, through the
// gem confirmation, and only while the box still counts down.
#include <gtest/gtest.h>

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/LootSlotController.h"
#include "economy/MenuScene.h"
#include "engine/store/SettingsStore.h"
#include "flow/FlowFixture.h"
#include "shop/PurchaseValidationController.h"
#include "shop/VIPManager.h"
#include "ui/Timer.h"

namespace {

using game::LootBoxesManager;
using game::LootSlotController;
using State = game::LootSlotController::LootSlotState;

// Drives the four slots of the real menu scene through the settings store. Each test writes slot
// records first and then loads the menu, because the slots take their state from those records as
// the scene comes up. From there it calls the slot methods directly and compares slot state,
// stored record, wallet and pending confirmation. State that changes over time is read only after
// some frames have run.
class LootSlotsTest : public flowtest::FlowTest {
 protected:
  // Must run after the records are written. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void LoadMenu() {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(1);
    Frames(3);
    ASSERT_TRUE(LootBoxesManager::instance);
    ASSERT_EQ(LootBoxesManager::instance->slots.size(), 4u);
  }
  // Looks the manager up on each call, so after a relaunch and reload it yields the new scene's
  // slot instead of a stale one.
  static LootSlotController& Slot(int i) { return *LootBoxesManager::instance->slots[static_cast<size_t>(i)]; }
  static std::string Record(int i) {
    return engine::SettingsStore::Current().GetString(LootBoxesManager::SlotKey(i));
  }
  static void SetRecord(int i, const char* record) {
    engine::SettingsStore::Current().SetString(LootBoxesManager::SlotKey(i), record);
  }
};

TEST_F(LootSlotsTest, ACountdownSurvivesARestartAndTheGemUnlockChargesOnceWhileItRuns) {
  // A record reads size, state, number. Unlocking box 0 rewrites only the middle part, so
  // Small_Locked_0007 becomes Small_Unlocking_0007.
  SetRecord(0, "Small_Locked_0007");
  SetRecord(1, "Medium_Locked_0008");
  LoadMenu();
  EXPECT_EQ(Slot(0).State(), State::Unlockable) << "no box counts down";
  EXPECT_EQ(Slot(2).State(), State::Empty);
  Slot(0).Unlock();
  EXPECT_EQ(Slot(0).State(), State::Unlocking);
  EXPECT_EQ(Slot(1).State(), State::Locked) << "one box counts down at a time";
  EXPECT_EQ(Record(0), "Small_Unlocking_0007") << "the box keeps its number";
  const int duration = Slot(0).lootBoxController->unlockingDuration;

  Relaunch();
  flowtest::ResetFlowStatics();
  // Leaves 1500 s on the countdown, whatever the box's full duration is. The clock moves while no
  // menu is loaded, so the slot has to work out the remainder when it is restored: 1500 / 600 =
  // 2.5, rounded up to 3 gems.
  clock().Advance(engine::TimeSpan::FromSeconds(duration - 1500));
  LoadMenu();
  Frames(10);
  ASSERT_EQ(Slot(0).State(), State::Unlocking) << "restored with its running countdown";
  EXPECT_EQ(Slot(1).State(), State::Locked);
  EXPECT_EQ(Slot(0).hardCurrencyPrice, 3) << "one gem per started ten minutes of 1500 s";

  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  game::PurchaseValidationController& confirmation = *game::PurchaseValidationController::Instance;
  // One gem short of the price of 3.
  wallet.totalHardCurrency = 2;
  Slot(0).TryAccelerate();
  EXPECT_FALSE(confirmation.HasPending()) << "too few gems: no confirmation";
  EXPECT_EQ(Slot(0).State(), State::Unlocking);

  // The box opens early for itself while the confirmation waits: the confirmation then charges nothing.
  wallet.totalHardCurrency = 10;
  // The order matters: the offer is made first, the box is then opened early by another path, and
  // only then is the purchase confirmed. A charge at confirmation without a fresh look at the box
  // would leave 7 gems.
  Slot(0).TryAccelerate();
  EXPECT_EQ(wallet.totalHardCurrency, 10) << "nothing is paid before the player confirms";
  Slot(0).Accelerate();
  confirmation.ValidatePurchase();
  EXPECT_EQ(wallet.totalHardCurrency, 10);
  Frames(10);
  EXPECT_EQ(Slot(0).State(), State::Unlocked);
  EXPECT_EQ(Slot(1).State(), State::Unlockable) << "the next box may count down now";
  Slot(0).TryAccelerate();
  EXPECT_FALSE(confirmation.HasPending()) << "an unlocked box is not offered for gems";
  Slot(0).Open();
  EXPECT_EQ(Record(0), "");

  // The next box: a double press and a double confirmation pay once.
  wallet.totalHardCurrency = 30;
  Slot(1).Unlock();
  Frames(100);  // past the confirmation's guard
  // Read before paying, since the price follows the countdown and the final balance is compared
  // with this value.
  const int price = Slot(1).hardCurrencyPrice;
  ASSERT_GT(price, 0);
  // Two presses and two confirmations; a second charge would leave 30 - 2 * price.
  Slot(1).TryAccelerate();
  Slot(1).TryAccelerate();
  confirmation.ValidatePurchase();
  confirmation.ValidatePurchase();
  EXPECT_EQ(wallet.totalHardCurrency, 30 - price);
  Slot(1).TryAccelerate();
  EXPECT_FALSE(confirmation.HasPending()) << "opened early: no second offer before the next check";
  Frames(10);
  EXPECT_EQ(Slot(1).State(), State::Unlocked);
  EXPECT_TRUE(Record(1).ends_with("_0008")) << "the box keeps its number";
  Slot(1).Open();
  EXPECT_EQ(Slot(1).State(), State::Empty);
  EXPECT_EQ(Record(1), "");
  EXPECT_TRUE(LootBoxesManager::instance->openPopup->activeSelf()) << "the box opens on the spot";
}

TEST_F(LootSlotsTest, AVipCountsDownHalfTheBoxesDurationAndFullSlotsWaitForTheArrival) {
  game::ZqPlayerPrefs::SetInt("IsVIP", 1);
  engine::Object::Create("VIP")->AddComponent<game::VIPManager>();  // kept across the load
  for (int i = 0; i < 4; ++i) SetRecord(i, "Big_Locked_0001");
  // The four records stay the same for both checks. Only this stored value changes, from 3 to -1,
  // and no frame runs after the second write, so AreSlotsFull reads it at the call.
  game::ZqPlayerPrefs::SetInt("LastLootSlotFilled", 3);
  LoadMenu();
  EXPECT_FALSE(LootBoxesManager::instance->AreSlotsFull()) << "a box still waits for its arrival";
  game::ZqPlayerPrefs::SetInt("LastLootSlotFilled", -1);
  EXPECT_TRUE(LootBoxesManager::instance->AreSlotsFull());
  Slot(2).Unlock();
  // Integer division, so an odd duration loses its half second.
  EXPECT_EQ(Slot(2).timer->secondsToCompleteEvent, Slot(2).lootBoxController->unlockingDuration / 2);
}

}  // namespace
