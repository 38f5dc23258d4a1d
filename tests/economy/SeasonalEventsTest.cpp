// Seasonal events: the configured event announced once at start (and heard by listeners that start before
// or after it), the seasonal currency it selects, the reward cards and their stored states, the menu
// widget's lock; the events panel's widgets with their cooldowns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/EventWidgetController.h"
#include "economy/LotteryReward.h"
#include "economy/SeasonalEventManager.h"
#include "economy/SeasonalEventWidgetController.h"
#include "economy/SeasonalRewardCard.h"
#include "economy/UIPanel_Events.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/World.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "publisher/RewardedButtonRefreshEvent.h"
#include "shop/PurchaseValidationController.h"
#include "ui/HintPanel.h"
#include "support/TestWorld.h"
#include "ui/Timer.h"

namespace {

using game::SeasonalEventManager;
using game::SeasonalEventMode;
using game::SeasonalEventType;
using game::ZqPlayerPrefs;
using State = game::EventWidgetController::EventState;

// Plays the seasonal economy in a test world whose local clock is set to noon on 10 December 2026.
// A SeasonalEventManager announces the event when it starts; wallets take their currency key from
// it, reward cards their storage key, and the events panel decides which widgets to show. The
// helpers create objects, but starting them takes a frame, so tests run Frames(1) before relying
// on the event. Card states live in ZqPlayerPrefs, whose caches are cleared before and after a
// test so that one cannot see another's purchases.
class SeasonalEventsTest : public testing_support::WorldTest {
 protected:
  SeasonalEventsTest() {
    ZqPlayerPrefs::ClearCaches();
    clock().SetLocal(engine::DateTime(2026, 12, 10, 12, 0, 0));
  }
  ~SeasonalEventsTest() override { ZqPlayerPrefs::ClearCaches(); }

  // The object stays inactive until type and mode are set, so the manager does not come alive with
  // default values. Activation alone does not announce the event: isInitialized is still false on
  // return and turns true in the next frame.
  SeasonalEventManager* Manager(SeasonalEventType type, SeasonalEventMode mode) {
    engine::Object* object = engine::Object::Create("Seasons");
    object->SetActive(false);
    auto* manager = object->AddComponent<SeasonalEventManager>();
    manager->currentSeasonalEventType = type;
    manager->currentSeasonalEventMode = mode;
    object->SetActive(true);
    return manager;
  }
  // The world's asset map owns the reward, and callers get a plain pointer that is valid while the
  // entry stays there. The raw pointer is taken before the move, which leaves the unique_ptr null.
  // The map's size before insertion numbers the name, so names stay distinct as long as nothing is
  // removed.
  game::LotteryReward* Reward(const std::string& title, int price, int quantity, bool unique) {
    auto reward = std::make_unique<game::LotteryReward>();
    reward->title = title;
    reward->price = price;
    reward->quantity = quantity;
    reward->isUnique = unique;
    game::LotteryReward* raw = reward.get();
    world().assets()["Reward" + std::to_string(world().assets().size())] = std::move(reward);
    return raw;
  }
  // Reward, button and panel are set before Initialize, which is called by hand because the object
  // is already active when the component is added. With a panel the link goes both ways: the card
  // points to it, and the panel's list holds the card for its counts.
  game::SeasonalRewardCard* Card(game::LotteryReward* reward, game::UI_PanelSeasonal* panel = nullptr) {
    auto* card = engine::Object::Create("Card")->AddComponent<game::SeasonalRewardCard>();
    card->reward = reward;
    card->button = card->object().AddComponent<engine::Button>();
    if (panel) {
      card->seasonalPanel = panel;
      panel->seasonalRewards.emplace_back(card);
    }
    card->Initialize();
    return card;
  }
  game::CurrencyManager* Wallet() { return engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>(); }
  // The scene's gem confirmation with its popup and price.
  game::PurchaseValidationController* Confirmation() {
    auto* confirmation = engine::Object::Create("Confirm")->AddComponent<game::PurchaseValidationController>();
    confirmation->popUp = engine::Object::Create("Popup", &confirmation->object());
    confirmation->price = engine::Object::Create("Price", &*confirmation->popUp)->AddComponent<engine::Text>();
    return confirmation;
  }

  // A widget with its saved countdown and a rewarded refresh control.
  game::EventWidgetController* Widget(const std::string& name, SeasonalEventType season = SeasonalEventType::None) {
    // Inactive while it is put together, so the widget first wakes with its timer, season and
    // buttons in place.
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(false);
    auto* widget = object->AddComponent<game::EventWidgetController>();
    auto* timer = object->AddComponent<game::Timer>();
    timer->timerNext.timerName = name;
    widget->timer = timer;
    widget->seasonalEventType = season;
    // One hour in seconds. The tests lean on this figure: it is the timer's length after a launch,
    // and at 1200 seconds a gem it makes a fresh cooldown cost 3 gems.
    widget->refreshDuration = 3600;
    widget->launchEventButton = object->AddComponent<engine::Button>();
    widget->refreshButton = engine::Object::Create("Video", object)->AddComponent<game::RewardedButtonRefreshEvent>();
    object->SetActive(true);
    return widget;
  }
};

TEST_F(SeasonalEventsTest, TheConfiguredEventIsAnnouncedOnceAtStartToEveryListener) {
  std::vector<std::pair<SeasonalEventType, SeasonalEventMode>> heard;
  game::CurrencyManager* early = Wallet();  // starts before the announcement: it subscribes
  SeasonalEventManager* manager = Manager(SeasonalEventType::Christmas, SeasonalEventMode::Limited);
  // Added after the manager exists, because the manager is passed along with the callback, and
  // before the first frame, so the listener is in place for the start announcement.
  SeasonalEventManager::OnSeasonalEventChanged.Add(
      [&](SeasonalEventType t, SeasonalEventMode m) { heard.emplace_back(t, m); }, manager);
  EXPECT_FALSE(manager->isInitialized);
  Frames(1);
  EXPECT_TRUE(manager->isInitialized);
  EXPECT_EQ(early->SeasonalCurrencyAmountKey, "TotalSeasonalCurrencyKey_02");
  // This wallet missed the announcement, so it has to read the current event from the manager when
  // it starts. Without that it would keep a key that does not belong to Christmas.
  game::CurrencyManager* late = Wallet();  // starts after it: applies it at once
  Frames(1);
  EXPECT_EQ(late->SeasonalCurrencyAmountKey, "TotalSeasonalCurrencyKey_02");

  // A switch reaches the listeners twice: the new type with the old mode, then with the new mode.
  heard.clear();
  manager->SetSeasonalEvent(SeasonalEventType::Halloween, SeasonalEventMode::Normal);
  // The vector comparison fixes number and order of the calls. Starting from Christmas and
  // Limited, the type changes first, giving Halloween with Limited, and the mode follows.
  // Listeners must therefore cope with a passing pair that nobody asked for.
  const std::vector<std::pair<SeasonalEventType, SeasonalEventMode>> expected = {
      {SeasonalEventType::Halloween, SeasonalEventMode::Limited},
      {SeasonalEventType::Halloween, SeasonalEventMode::Normal}};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(early->SeasonalCurrencyAmountKey, "TotalSeasonalCurrencyKey_01") << "a subscriber hears the switch";
  EXPECT_EQ(manager->GetSeasonalEventEnemiesColor(), glm::vec4(1, 0.5f, 0, 1));
}

TEST_F(SeasonalEventsTest, TheEventsCountdownRunsToItsConfiguredEnd) {
  // Built by hand instead of through Manager, because the timer and the end date must be in place
  // before the object is activated.
  engine::Object* object = engine::Object::Create("Seasons");
  object->SetActive(false);
  auto* manager = object->AddComponent<SeasonalEventManager>();
  auto* timer = object->AddComponent<game::Timer>();
  timer->timerNext.timerName = "SeasonalEvent";
  manager->timer = timer;
  manager->eventEndDate = {2026, 12, 31, 0, 0, 0};
  object->SetActive(true);
  Frames(1);
  EXPECT_TRUE(timer->timerNext.timerActivate);
  // From 10 December 12:00 to 31 December 00:00 is 20 days and 12 hours, so 492 hours or 1771200
  // seconds. The sum depends on the clock set in the fixture's constructor.
  EXPECT_EQ(timer->secondsToCompleteEvent, (20 * 24 + 12) * 3600);
}

TEST_F(SeasonalEventsTest, AUniqueCardsStateIsKeptPerEventTitleAndQuantity) {
  Manager(SeasonalEventType::Halloween, SeasonalEventMode::Normal);
  Frames(1);
  // A quantity of 0 adds no suffix, while 5 adds "_5". Bundles with the same title but different
  // sizes thus keep separate states, and the event prefix separates one season from another.
  // Changing this format would orphan states already stored.
  EXPECT_EQ(Card(Reward("PUMPKIN HAT", 10, 0, true))->Key(), "Halloween_SeasonalRewardKey_PUMPKIN HAT");
  EXPECT_EQ(Card(Reward("CANDIES", 10, 5, true))->Key(), "Halloween_SeasonalRewardKey_CANDIES_5");
}

TEST_F(SeasonalEventsTest, ACardIsBoughtWithTheSeasonalCurrencyOrShakes) {
  Manager(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  game::CurrencyManager* wallet = Wallet();
  Frames(1);
  // Added after the frame in which the wallet picks up the event, so the 100 go to the Christmas
  // balance.
  wallet->AddCurrency(100, 0, game::CurrencyType::Seasonal, false, nullptr, false);
  // One more than the balance of 100: the purchase must fail and leave both the balance and the
  // ownership alone.
  game::SeasonalRewardCard* dear = Card(Reward("SLED", 101, 0, true));
  dear->TryBuy();
  EXPECT_EQ(wallet->totalSeasonalCurrency, 100);
  EXPECT_FALSE(dear->isOwned);
  // The price equals the balance exactly, which must be enough; the wallet ends at 0.
  game::SeasonalRewardCard* card = Card(Reward("SANTA HAT", 100, 0, true));
  card->TryBuy();
  EXPECT_EQ(wallet->totalSeasonalCurrency, 0);
  EXPECT_TRUE(card->isOwned);
  // 1 is the stored state of an owned card. It is written during the purchase itself, so ownership
  // does not wait for a later save step.
  EXPECT_EQ(ZqPlayerPrefs::GetInt(card->Key(), 0), 1);
  EXPECT_FALSE(card->button->interactable);
  card->TryBuy();  // owned: shakes, charges nothing
  EXPECT_EQ(wallet->totalSeasonalCurrency, 0);
}

TEST_F(SeasonalEventsTest, TheAllRewardsOfferMakesEveryCardNotOwnedCollectable) {
  Manager(SeasonalEventType::Halloween, SeasonalEventMode::Normal);
  game::CurrencyManager* wallet = Wallet();
  Frames(1);
  auto* panel = engine::Object::Create("Panel")->AddComponent<game::UI_PanelHalloween>();
  game::SeasonalRewardCard* owned = Card(Reward("A", 10, 0, true), panel);
  game::SeasonalRewardCard* other = Card(Reward("B", 10, 0, true), panel);
  game::SeasonalRewardCard* third = Card(Reward("C", 500, 0, true), panel);
  // Writes the owned state straight to the prefs and initializes again, since the card read its
  // state when it was first built. This gives an owned card without spending anything.
  ZqPlayerPrefs::SetInt(owned->Key(), 1);
  owned->Initialize();
  EXPECT_EQ(panel->GetRemainingItemsCount(), 0) << "nothing affordable";
  // The offer is applied to the owned card too. Its state must stay 1; overwriting it with -1, the
  // collectable state, would make the player collect it again.
  for (auto* card : {owned, other, third}) card->SetCollectable();
  EXPECT_EQ(ZqPlayerPrefs::GetInt(owned->Key(), 0), 1);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(other->Key(), 0), -1);
  // B and C now count although the wallet holds 0 and C costs 500: a collectable card counts as
  // remaining whatever its price.
  EXPECT_EQ(panel->GetRemainingItemsCount(), 2);
  third->TryBuy();  // taken without paying
  EXPECT_TRUE(third->isOwned);
  EXPECT_EQ(wallet->totalSeasonalCurrency, 0);
  // A, stored as owned at the beginning, and C, just taken. B is still waiting to be collected.
  EXPECT_EQ(panel->GetCollectedItemsCount(), 2);
}

TEST_F(SeasonalEventsTest, TheSeasonalWidgetUnlocksAtTheTenthRoomOfTheSecondLevel) {
  Manager(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  struct Case {
    int level, room;
    bool unlocked;
    const char* text;
  };
  // The room matters only on level 2: room 9 is locked and room 10 opens. Level 3 opens even at
  // room 0, so the check must not demand ten rooms on later levels. The text switches from the
  // world to the room once level 2 is reached, and remains the room text when unlocked.
  for (const Case& c : {Case{1, 0, false, "REACH WORLD 3"}, Case{2, 9, false, "REACH ROOM 10"},
                        Case{2, 10, true, "REACH ROOM 10"}, Case{3, 0, true, "REACH ROOM 10"}}) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.room));
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, c.level);
    ZqPlayerPrefs::SetInt("CurrentRoomIndex", c.room);
    // A new widget for each case, created after the prefs are written so that it starts from that
    // progress.
    auto* widget = engine::Object::Create("Widget")->AddComponent<game::SeasonalEventWidgetController>();
    widget->button = widget->object().AddComponent<engine::Button>();
    widget->worldText = engine::Object::Create("Lock", &widget->object())->AddComponent<engine::Text>();
    Frames(10);
    EXPECT_EQ(widget->button->interactable, c.unlocked);
    EXPECT_EQ(widget->worldText->text, c.text);
  }
}

TEST_F(SeasonalEventsTest, AnEventWidgetCoolsDownAfterALaunchUntilRefreshed) {
  game::EventWidgetController* widget = Widget("SoloRun");
  widget->Refresh();  // ready: nothing to end
  EXPECT_EQ(widget->CurrentEventState(), State::Ready);
  EXPECT_FALSE(widget->timer->timerNext.timerActivate);

  widget->Launch();
  EXPECT_EQ(widget->CurrentEventState(), State::Refreshing);
  EXPECT_TRUE(widget->timer->timerNext.timerActivate);
  EXPECT_FALSE(widget->launchEventButton->interactable);
  widget->Launch();  // cooling down: nothing
  EXPECT_EQ(widget->timer->secondsToCompleteEvent, 3600);

  // Refresh does not make the widget ready by itself. It cuts the countdown down, and the state
  // changes when a later check finds the time used up.
  widget->Refresh();  // less than a second is left
  // Moving the clock one second passes what is left. The frames let the timer notice, and
  // CheckForTimer is then called by hand because this test has no panel to schedule it.
  clock().SetLocal(engine::DateTime(2026, 12, 10, 12, 0, 1));
  Frames(2);
  widget->CheckForTimer();
  EXPECT_EQ(widget->CurrentEventState(), State::Ready);
  EXPECT_TRUE(widget->launchEventButton->interactable);
}

TEST_F(SeasonalEventsTest, TheGemPriceIsOneGemPerStartedTwentyMinutes) {
  // The price is the seconds divided by 1200, rounded up: 3600 gives exactly 3, 3601 already
  // starts a fourth block, and 1 second still costs 1. Only the first entry spells out std::pair;
  // the other braces convert to its type.
  for (auto [seconds, gems] : {std::pair{3600.0, 3}, {3601.0, 4}, {1.0, 1}}) {
    EXPECT_EQ(game::EventWidgetController::GemPrice(seconds), gems) << seconds;
  }
}

TEST_F(SeasonalEventsTest, TheEventsPanelShowsASeasonalWidgetOnlyDuringItsEventInNormalMode) {
  SeasonalEventManager* manager = Manager(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  Frames(1);
  engine::Object* object = engine::Object::Create("Events");
  object->SetActive(false);
  auto* panel = object->AddComponent<game::UIPanel_Events>();
  game::EventWidgetController* halloween = Widget("Halloween", SeasonalEventType::Halloween);
  game::EventWidgetController* endless = Widget("Endless");
  panel->eventWidgets = {halloween, endless};
  // The cases change one condition at a time: wrong event, right event in the wrong mode, then
  // both right. The widget without a season must stay visible throughout.
  for (auto [type, mode, shown] : {std::tuple{SeasonalEventType::Christmas, SeasonalEventMode::Normal, false},
                                   {SeasonalEventType::Halloween, SeasonalEventMode::Limited, false},
                                   {SeasonalEventType::Halloween, SeasonalEventMode::Normal, true}}) {
    manager->SetSeasonalEvent(type, mode);
    // The panel sorts its widgets when it is enabled, so the event is set first and the panel is
    // switched off at the end of each pass. The widgets are not its children, so activeSelf shows
    // what the panel decided for them.
    object->SetActive(true);
    EXPECT_EQ(halloween->object().activeSelf(), shown);
    EXPECT_TRUE(endless->object().activeSelf());
    object->SetActive(false);
  }

  // Enabled again and again, each widget keeps one repeating check, and none once the panel is off.
  for (int i = 0; i < 3; ++i) {
    object->SetActive(true);
    object->SetActive(false);
  }
  EXPECT_FALSE(endless->IsInvoking("CheckForTimer"));
  object->SetActive(true);
  EXPECT_TRUE(endless->IsInvoking("CheckForTimer"));
  endless->Launch();
  // The repeating check runs against a countdown of 3600 seconds that has barely begun, and must
  // not declare the widget ready early.
  Frames(10);
  EXPECT_EQ(endless->CurrentEventState(), State::Refreshing);
}

TEST_F(SeasonalEventsTest, TheMissingSeasonalCurrencyIsPaidInGemsOnceAfterTheConfirmation) {
  Manager(SeasonalEventType::Christmas, SeasonalEventMode::Normal);
  game::CurrencyManager* wallet = Wallet();
  game::PurchaseValidationController* confirmation = Confirmation();
  Frames(1);
  wallet->AddCurrency(95, 0, game::CurrencyType::Seasonal, false, nullptr, false);
  struct Case {
    int gems;
    bool bought;
  };
  for (const Case& c : {Case{1, false}, Case{10, true}}) {
    SCOPED_TRACE(c.gems);
    wallet->totalHardCurrency = c.gems;
    // The gem count is part of the title, so the two cards have different keys and the second does
    // not inherit the first one's stored state.
    game::SeasonalRewardCard* card = Card(Reward("SANTA HAT " + std::to_string(c.gems), 120, 0, true));
    card->TryBuy();
    // 120 less 95 leaves 25 missing, and a tenth of that is 2.5, which rounds to the even 2. The
    // price appears even with 1 gem in the wallet; the shortage is found on confirming.
    EXPECT_EQ(confirmation->price->text, "2") << "a tenth of the 25 missing, halves to even";
    EXPECT_EQ(wallet->totalSeasonalCurrency, 95) << "nothing before the confirmation";
    confirmation->ValidatePurchase();
    confirmation->ValidatePurchase();  // a double tap
    EXPECT_EQ(card->isOwned, c.bought);
    // With 10 gems the wallet ends at 8. A second charge from the double tap would leave 6.
    EXPECT_EQ(wallet->totalHardCurrency, c.bought ? c.gems - 2 : c.gems) << "charged once";
    if (!c.bought) {
      EXPECT_EQ(game::HintPanel::Instance()->text->text, "钻石不足");
      EXPECT_EQ(wallet->totalSeasonalCurrency, 95);
    }
    Frames(100);  // past the confirmation's guard
  }
  EXPECT_EQ(wallet->totalSeasonalCurrency, 0) << "the seasonal balance stops at 0";
}

TEST_F(SeasonalEventsTest, AGemRefreshIsConfirmedAndChargedOnceOnlyWhileTheCooldownRuns) {
  game::CurrencyManager* wallet = Wallet();
  game::PurchaseValidationController* confirmation = Confirmation();
  game::EventWidgetController* widget = Widget("SoloRun");
  widget->gemsRefreshText = engine::Object::Create("Gems", &widget->object())->AddComponent<engine::Text>();
  widget->Launch();
  Frames(2);
  widget->CheckForTimer();
  // The frames and the check bring the text up to date. Just under 3600 seconds still rounds up to
  // 3 gems, and the amounts below build on that price.
  ASSERT_EQ(widget->gemsRefreshText->text, "3");

  wallet->totalHardCurrency = 2;
  widget->RefreshWithGems();
  EXPECT_FALSE(confirmation->HasPending()) << "short of gems: refused before the confirmation";
  EXPECT_EQ(game::HintPanel::Instance()->text->text, "钻石不足");

  wallet->totalHardCurrency = 10;
  widget->RefreshWithGems();
  EXPECT_EQ(confirmation->price->text, "3");
  EXPECT_EQ(widget->CurrentEventState(), State::Refreshing) << "nothing before the confirmation";
  // The first call takes 3 of the 10 gems and shortens the countdown; the second finds nothing
  // pending. Charging twice would leave 4.
  confirmation->ValidatePurchase();
  confirmation->ValidatePurchase();  // a double tap
  EXPECT_EQ(wallet->totalHardCurrency, 7);
  clock().SetLocal(engine::DateTime(2026, 12, 10, 12, 0, 1));
  Frames(2);
  widget->CheckForTimer();
  EXPECT_EQ(widget->CurrentEventState(), State::Ready);

  // A widget that became ready while the confirmation was open costs nothing.
  Frames(100);
  widget->Launch();
  Frames(2);
  widget->CheckForTimer();
  widget->RefreshWithGems();
  // Sets the state directly, as if the cooldown had ended behind the open popup. The confirmed
  // action must look at the state again before charging, otherwise the 7 gems would drop to 4.
  widget->SetCurrentEventState(State::Ready);
  confirmation->ValidatePurchase();
  EXPECT_EQ(wallet->totalHardCurrency, 7);
}

}  // namespace
