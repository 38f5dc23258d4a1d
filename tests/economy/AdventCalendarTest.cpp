// The advent calendar: a cell opens strictly after its date, is claimed once, keeps its state per date, and
// a later change of the device clock does not open it; the calendar opens by itself once per launch.
#include "economy/AdventCalendarManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/AdventCalendarReward.h"
#include "economy/CurrencyManager.h"
#include "economy/LotteryReward.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/World.h"
#include "engine/ui/Text.h"
#include "publisher/VQToolTimeManager.h"
#include "squad/CollectibleController.h"
#include "support/TestWorld.h"
#include "ui/Juicy/JuicyPopup.h"

namespace {

using game::AdventCalendarManager;
using game::AdventCalendarReward;
using game::CollectibleType;
using game::ZqPlayerPrefs;

// Each test begins at noon on 10 December 2026 with empty preference caches. The caches and the
// time manager's statics outlive a test, so they are cleared again on the way out.
class AdventCalendarTest : public testing_support::WorldTest {
 protected:
  AdventCalendarTest() {
    ZqPlayerPrefs::ClearCaches();
    SetNow(engine::DateTime(2026, 12, 10, 12, 0, 0));
  }
  ~AdventCalendarTest() override {
    ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
  }
  // Moving the clock alone does not change the time the calendar goes by. The reset drops the
  // reference already held, so the next question about the time starts from the new clock.
  void SetNow(engine::DateTime local) {
    clock().SetLocal(local);
    game::VQToolTimeManager::ResetStatics();
  }
  // The world's asset table owns the reward, and the caller gets a plain pointer that holds as
  // long as the entry stays there. The key takes the table's size at that moment, so successive
  // rewards get different names as long as nothing is erased.
  game::LotteryReward* Reward(CollectibleType type, int quantity) {
    auto reward = std::make_unique<game::LotteryReward>();
    reward->type = type;
    reward->quantity = quantity;
    game::LotteryReward* raw = reward.get();
    world().assets()["Reward" + std::to_string(world().assets().size())] = std::move(reward);
    return raw;
  }
  // The date, button and preview are filled in before Initialize, so a test can check the button
  // and the quantity text as soon as it has the cell.
  AdventCalendarReward* Cell(int month, int day, game::LotteryReward* reward) {
    auto* cell = engine::Object::Create("Cell")->AddComponent<AdventCalendarReward>();
    cell->unlockingDate = {2026, month, day, 0, 0, 0};
    cell->button = engine::Object::Create("Button", &cell->object())->AddComponent<engine::Button>();
    AdventCalendarReward::RewardPreview preview;
    preview.reward = reward;
    preview.quantityText = engine::Object::Create("Quantity", &cell->object())->AddComponent<engine::Text>();
    cell->rewardPreviews.push_back(preview);
    cell->Initialize();
    return cell;
  }
  void Announce(game::SeasonalEventType type, game::SeasonalEventMode mode) {
    engine::Object* object = engine::Object::Create("Seasons");
    // The object stays inactive while the type and mode are set, so the manager first becomes
    // active with both in place.
    object->SetActive(false);
    auto* manager = object->AddComponent<game::SeasonalEventManager>();
    manager->currentSeasonalEventType = type;
    manager->currentSeasonalEventMode = mode;
    object->SetActive(true);
    Frames(1);
  }
  // A calendar of one week with three cells open and one ahead, as the menu brings it.
  AdventCalendarManager* Calendar() {
    engine::Object* object = engine::Object::Create("Calendar");
    object->SetActive(false);
    auto* calendar = object->AddComponent<AdventCalendarManager>();
    AdventCalendarManager::AdventCalendarRewardWeek week;
    // Against the fixture's 10 December, days 1, 2 and 3 are past and day 24 is ahead, which gives
    // the three claimable rewards the opening test counts.
    for (int day : {1, 2, 3, 24}) week.adventCalendarRewards.emplace_back(Cell(12, day, Reward(CollectibleType::Coin, 10)));
    calendar->adventCalendarRewardWeeks.push_back(week);
    calendar->endDate = {2026, 12, 31, 0, 0, 0};
    engine::Object* popup = engine::Object::Create("Popup", object);
    popup->SetActive(false);
    calendar->panel = popup->AddComponent<game::Juicy::JuicyPopup>();
    calendar->adventCalendarButton = engine::Object::Create("CalendarButton");
    // The button starts hidden, so finding it active later shows that the calendar turned it on.
    calendar->adventCalendarButton->SetActive(false);
    // Activation comes last because the calendar must find its weeks, end date, panel and button
    // already set.
    object->SetActive(true);
    return calendar;
  }
};

TEST_F(AdventCalendarTest, ACellOpensAfterItsDateAndIsClaimedOnce) {
  game::CurrencyManager* wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
  AdventCalendarReward* cell = Cell(12, 11, Reward(CollectibleType::Coin, 25));
  EXPECT_FALSE(cell->IsUnlocked());
  EXPECT_FALSE(cell->button->object().activeSelf());
  // A claim on a locked cell must pay nothing, even when it does not come through the button.
  cell->Claim();
  EXPECT_EQ(wallet->totalCurrency, 0);

  // This is exactly the cell's unlocking date, midnight on the 11th, and it still counts as
  // locked. One second later it is open.
  SetNow(engine::DateTime(2026, 12, 11, 0, 0, 0));
  EXPECT_FALSE(cell->IsUnlocked()) << "strictly after its date";
  SetNow(engine::DateTime(2026, 12, 11, 0, 0, 1));
  // No frame runs after the time changes, so the display is refreshed by hand before the button is
  // checked.
  cell->UpdateDisplay();
  EXPECT_TRUE(cell->button->object().activeSelf());
  // Both clicks land before a frame has passed. The wallet must end at 25, not 50.
  cell->OnClick();
  cell->OnClick();
  Frames(120);
  EXPECT_EQ(wallet->totalCurrency, 25);
  EXPECT_TRUE(cell->hasBeenClaimed);
  // The saved key ends in the cell's year, month and day, here 2026, 12 and 11, and the value 1
  // marks it as claimed.
  EXPECT_EQ(ZqPlayerPrefs::GetInt("AdventCalendarRewardState20261211", 0), 1);
  EXPECT_FALSE(cell->button->object().activeSelf());
}

// The clock is set directly here, without SetNow. With SetNow, noon on the 25th would be past the
// cell's date and would open it.
TEST_F(AdventCalendarTest, AClockMovedForwardAfterTheStartOpensNothing) {
  AdventCalendarReward* cell = Cell(12, 24, Reward(CollectibleType::Coin, 25));
  ASSERT_FALSE(cell->IsUnlocked());
  clock().SetLocal(engine::DateTime(2026, 12, 25, 12, 0, 0));  // the reference time stays the start's
  EXPECT_FALSE(cell->IsUnlocked());
}

TEST_F(AdventCalendarTest, CellsOfTheSameDayInAnotherMonthKeepTheirOwnState) {
  AdventCalendarReward* november = Cell(11, 7, Reward(CollectibleType::gem, 1));
  AdventCalendarReward* december = Cell(12, 7, Reward(CollectibleType::gem, 1));
  november->Claim();
  // Initializing again makes the December cell load its state after November's claim. Without this
  // the check would only see what was loaded before the claim, and a shared key would go
  // unnoticed.
  december->Initialize();
  EXPECT_TRUE(november->hasBeenClaimed);
  EXPECT_FALSE(december->hasBeenClaimed);
}

TEST_F(AdventCalendarTest, APreviewShowsItsQuantityFromTwoAndKeysStopAtThree) {
  EXPECT_EQ(Cell(12, 1, Reward(CollectibleType::Key, 1))->rewardPreviews[0].quantityText->text, "");
  AdventCalendarReward* keys = Cell(12, 2, Reward(CollectibleType::Key, 2));
  EXPECT_EQ(keys->rewardPreviews[0].quantityText->text, "2");
  // With three keys already held, a reward of two must leave three, not five.
  ZqPlayerPrefs::SetInt("KEY_GoldRoomKeys", 3);
  keys->Claim();
  EXPECT_EQ(ZqPlayerPrefs::GetInt("KEY_GoldRoomKeys", 0), 3);
}

TEST_F(AdventCalendarTest, ItOpensByItselfOncePerLaunchForAPlayerWhoCompletedALevel) {
  Announce(game::SeasonalEventType::Christmas, game::SeasonalEventMode::Normal);
  // The season and the cold boot flag are both set before the calendar exists, since it decides on
  // its own whether to open.
  AdventCalendarManager::SetColdBoot(true);
  AdventCalendarManager* calendar = Calendar();
  EXPECT_EQ(calendar->currentAdventCalendarWeek, 0);
  EXPECT_EQ(calendar->RewardsToBeClaimed(), 3);
  Frames(40);
  EXPECT_TRUE(calendar->IsOpen());
  EXPECT_TRUE(calendar->adventCalendarButton->activeSelf());
  EXPECT_FALSE(AdventCalendarManager::coldBoot());

  calendar->Close();
  Frames(40);
  // The flag was used up by the first opening and is not set again, so this second calendar has to
  // stay shut.
  AdventCalendarManager* again = Calendar();  // the menu shown again in the same launch
  Frames(40);
  EXPECT_FALSE(again->IsOpen());
}

TEST_F(AdventCalendarTest, ItStaysShutOutsideAChristmasEventInNormalModeAndForAFreshPlayer) {
  struct Case {
    game::SeasonalEventType type;
    game::SeasonalEventMode mode;
    bool coldBoot;
  };
  // Each case breaks one condition of the opening test above: no cold boot, then Limited mode,
  // then another season.
  for (const Case& c : {Case{game::SeasonalEventType::Christmas, game::SeasonalEventMode::Normal, false},
                        Case{game::SeasonalEventType::Christmas, game::SeasonalEventMode::Limited, true},
                        Case{game::SeasonalEventType::Halloween, game::SeasonalEventMode::Normal, true}}) {
    // Every case starts from a new launch with cleared caches and time, so nothing a previous
    // calendar left behind can be what keeps this one shut.
    Relaunch();
    ZqPlayerPrefs::ClearCaches();
    game::VQToolTimeManager::ResetStatics();
    Announce(c.type, c.mode);
    AdventCalendarManager::SetColdBoot(c.coldBoot);
    AdventCalendarManager* calendar = Calendar();
    Frames(40);
    EXPECT_FALSE(calendar->IsOpen());
  }
}

}  // namespace
