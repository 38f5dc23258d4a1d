// Rewarded-video controls: when they may be pressed, what a watched, failed or abandoned video does, and
// the reward of each control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/GoldRoomKeys.h"
#include "economy/LotteryManager.h"
#include "flow/GoldRoomController.h"
#include "engine/ui/Text.h"
#include "publisher/RB_FreeCurrency.h"
#include "publisher/RB_RewardMultiplier.h"
#include "publisher/RewardedButtonAdditionalReward.h"
#include "publisher/RewardedButtonBonusReward.h"
#include "publisher/RewardedButtonKey.h"
#include "publisher/RewardedButtonReroll.h"
#include "publisher/RewardedButtonRevive.h"
#include "publisher/RewardedButtonStartSupply.h"
#include "publisher/RewardedButton_ReloadShop.h"
#include "publisher/RewardedGoldRoomButton.h"
#include "tests/publisher/AdsFixture.h"
#include "economy/LotteryReward.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Resources.h"
#include "ui/BonusLevelButton.h"
#include "ui/UIPanel.h"
#include "ui/UIPanel_WorldProgress.h"

namespace game {

// A reward that speeds the game up, as a revive does when it resumes the run.
class TimeWarpReward : public RB_FreeCurrency {
  ENGINE_TYPE(TimeWarpReward)
 public:
  // Leaves the time scale at 3, a value the test sets nowhere else, so the test can tell whether
  // the scale is put back after the reward has run or before it.
  void CollectReward() override {
    RB_FreeCurrency::CollectReward();
    engine::Time::SetTimeScale(3.0f);
  }
};
ENGINE_REGISTER(TimeWarpReward, RB_FreeCurrency, "TimeWarpReward")

}  // namespace game

namespace {

using game::MonetizationManager;
using game::RB_FreeCurrency;
using game::RewardedButton;
using publishertest::AdsTest;
using publishertest::CountCalls;

constexpr const char* kPlacement = "GetLevelSuccessBonusReward";  // position home_mfzs

TEST_F(AdsTest, AWatchedVideoGrantsOnceAndRestoresTheTimeScale) {
  Monetization();
  game::CurrencyManager* wallet = Wallet();
  const int start = wallet->totalCurrency;
  auto* control = Control<game::TimeWarpReward>();
  Frames(1);
  Ready("home_mfzs");
  // A scale other than the usual 1 shows that the earlier value is restored and not merely a
  // default.
  engine::Time::SetTimeScale(0.5f);

  control->ShowRewardedVideo(kPlacement);
  // The press itself pays nothing; the reward comes with the video's result, a few frames later.
  EXPECT_EQ(wallet->totalCurrency, start);
  Frames(3);
  EXPECT_EQ(wallet->totalCurrency, start + 100);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);  // what the reward set is replaced
  EXPECT_EQ(control->timesUsed, 1);
  EXPECT_FALSE(control->object().activeSelf());
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(MonetizationManager::kRewardedTotalKey, 0), 1);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(MonetizationManager::kRewardedWatchedKey, 0), 1);
  EXPECT_EQ(CountCalls("CloseAd", "load_msg"), 1);  // the native slot goes before the video
  // Half a second more, to catch a second grant from a result handled twice.
  Frames(30);
  EXPECT_EQ(wallet->totalCurrency, start + 100);
}

// Each way of missing the reward must leave the wallet and the use count alone, keep the control
// on screen and make both of its buttons usable, so that the player can try again.
TEST_F(AdsTest, AVideoNotWatchedGrantsNothingAndFreesBothButtons) {
  const struct {
    const char* what;
    const char* outcome;
    const char* placement;
    const char* position;  // loaded before the press; none: never loaded
  } cases[] = {
      {"failed", "failed", kPlacement, "home_mfzs"},
      {"closed early", "closed", "AddOneKey", "mission_mfzs"},
      {"never loaded", "completed", "xuanzejiangli", nullptr},
  };
  Monetization();
  game::CurrencyManager* wallet = Wallet();
  const int start = wallet->totalCurrency;
  for (const auto& c : cases) {
    // With both delays at zero the outcome arrives within the three frames run below.
    Configure(std::string(R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 0, "outcome": ")") +
              c.outcome + "\"}}");
    auto* control = Control<RB_FreeCurrency>();
    Frames(1);
    // The last case has a completing outcome but nothing loaded, so it is the missing video alone
    // that keeps the reward back.
    if (c.position != nullptr) Ready(c.position);
    // Switched off by hand, so that finding them on afterwards proves that the failure path turned
    // them on.
    video->interactable = plain->interactable = false;
    control->ShowRewardedVideo(c.placement);
    Frames(3);
    EXPECT_EQ(wallet->totalCurrency, start) << c.what;
    EXPECT_TRUE(video->interactable && plain->interactable) << c.what;
    EXPECT_EQ(control->timesUsed, 0) << c.what;
    EXPECT_TRUE(control->object().activeSelf()) << c.what;
  }
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(MonetizationManager::kRewardedTotalKey, 0), 0);
}

// The result is due after one second, while the control is destroyed right after the press. The
// 120 frames are two seconds, so the result comes in with no control left to reward; it is logged
// and not counted as watched.
TEST_F(AdsTest, AControlDestroyedDuringItsVideoGrantsNothing) {
  Configure(R"({"ads": {"fillDelaySeconds": 0, "resultDelaySeconds": 1}})");
  Monetization();
  game::CurrencyManager* wallet = Wallet();
  const int start = wallet->totalCurrency;
  auto* control = Control<RB_FreeCurrency>();
  Frames(1);
  Ready("home_mfzs");
  control->ShowRewardedVideo(kPlacement);
  engine::Destroy(&control->object());
  Frames(120);
  EXPECT_EQ(wallet->totalCurrency, start);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(MonetizationManager::kRewardedTotalKey, 0), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "nothing granted"));
}

// UpdateStatus brings a disabled control back only if shallReactivateByHimself is set and it is
// either reusable or still unused. A reusable control comes back even after three uses, a
// single-use one not after its first.
TEST_F(AdsTest, EnableRules) {
  const struct {
    const char* name;
    bool reactivates;
    bool multiple;
    int used;
    // Preset before the update. An ordinary control that comes back turns its video button on
    // whatever stood here, while RerollButton keeps the value: false stays false and true stays
    // true.
    bool videoInteractableBefore;
    bool active;
    bool videoInteractable;
  } cases[] = {
      {"Control", true, true, 0, false, true, true},
      {"Control", true, true, 3, false, true, true},
      {"Control", true, false, 0, false, true, true},
      {"Control", true, false, 1, false, false, false},  // single use, used
      {"Control", false, true, 0, false, false, false},  // must not come back by itself
      {"RerollButton", true, true, 0, false, true, false},  // its owner decides when it is usable
      {"RerollButton", true, true, 0, true, true, true},
  };
  Monetization();
  for (const auto& c : cases) {
    // The component type is the same in all cases; the reroll exception hangs on the object's
    // name, so renaming that object changes the behaviour.
    RewardedButton* control = Control<RewardedButton>(c.name);
    Frames(1);
    // Starts each case from the disabled state, so an active control afterwards is the work of
    // UpdateStatus.
    control->DisableButton();
    control->shallReactivateByHimself = c.reactivates;
    control->canBeUsedMultipleTimes = c.multiple;
    control->timesUsed = c.used;
    video->interactable = c.videoInteractableBefore;
    control->UpdateStatus();
    const std::string what = std::string(c.name) + " " + std::to_string(c.reactivates) + std::to_string(c.multiple) +
                             std::to_string(c.used) + std::to_string(c.videoInteractableBefore);
    EXPECT_EQ(control->object().activeSelf(), c.active) << what;
    EXPECT_EQ(video->object().activeSelf(), c.active) << what;
    EXPECT_EQ(video->interactable, c.videoInteractable) << what;
  }
}

// The missing video takes the scale to zero but leaves the object active. The starting scale of 2
// shows that the control returns to its own size and not to 1.
TEST_F(AdsTest, AControlWithoutVideoShrinksButStaysAndGrowsBackOnceLoaded) {
  Configure(R"({"ads": {"fill": false}})");
  Monetization();
  RewardedButton* control = Control<RewardedButton>("Control", "AddOneKey", 2.0f);
  Frames(1);
  EXPECT_EQ(control->transform().localScale(), glm::vec3(0.0f));
  EXPECT_TRUE(control->object().activeSelf());

  Configure(kFastAds);
  Ready("mission_mfzs");
  // Switching the object off and on makes the control look for its video again, now that one is
  // loaded.
  control->object().SetActive(false);
  control->object().SetActive(true);
  EXPECT_EQ(control->transform().localScale(), glm::vec3(2.0f));
  EXPECT_TRUE(control->inited);
  // Enabling it a second time must not enter it in the list twice.
  EXPECT_EQ(MonetizationManager::rewardedButtons.size(), 1u);
}

// The placement decides which run flags a watched video sets. For example X3_Currency_SoloRun sets
// gamePass and gameAward to 1 and sends self_solo, while X3_Currency_SuccessLevel touches none of
// the flags checked here.
TEST_F(AdsTest, AWatchedVideoSetsTheRunFlagsOfItsPlacement) {
  const struct {
    const char* placement;
    const char* position;
    int revive, pass, award, oT, playStart;  // pass -1: left as it was
    const char* event;
  } cases[] = {
      {"SoloRunModeRevive", "level_fail_mfzs", 1, -1, 0, 0, 0, nullptr},
      {"EndlessModeRevive", "gold_mfzs", 1, -1, 0, 0, 0, nullptr},
      {"X3_Currency_SoloRun", "level_win_mfzs", 0, 1, 1, 0, 0, "self_solo"},
      {"X3_Currency_Endless", "out_mfzs", 0, 0, 1, 0, 0, "self_endless"},
      {"GOLD ROOM:ExtendTime", "buff_mfzs", 0, -1, 0, 1, 0, nullptr},
      {"X5_Currency_BonusLevel", "level_up_mfzs", 0, -1, 1, 0, 0, "self_bonus"},
      {"BoostYourSquad", "NONE", 0, -1, 0, 0, 1, nullptr},
      {"X3_Currency_SuccessLevel", "double_mfzs", 0, -1, 0, 0, 0, nullptr},
  };
  Monetization();
  for (const auto& c : cases) {
    ResetRun();
    // ResetRun leaves 0 here, which could not be told from the 0 the endless placement writes.
    // With -1 an untouched flag stays recognisable.
    game::TJ::gamePass = -1;  // the endless video clears it
    // Drops the events of earlier cases, so that LastEvent can find only what this video sent.
    engine::PublisherSdk::ClearRecords();
    RewardedButton* control = Control<RewardedButton>();
    Frames(1);
    Ready(c.position);
    control->ShowRewardedVideo(c.placement);
    Frames(3);
    EXPECT_EQ(game::TJ::gameRevive, c.revive) << c.placement;
    EXPECT_EQ(game::TJ::gamePass, c.pass) << c.placement;
    EXPECT_EQ(game::TJ::gameAward, c.award) << c.placement;
    EXPECT_EQ(game::TJ::oT, c.oT) << c.placement;
    EXPECT_EQ(game::TJ::self_play_start, c.playStart) << c.placement;
    // A case without an event name is not checked for events; it does not claim that none was
    // sent.
    if (c.event != nullptr) {
      EXPECT_NE(LastEvent(c.event), nullptr) << c.placement;
    }
    // Removed at once and not at the end of a frame, so the next case starts without this control.
    engine::DestroyImmediate(&control->object());
  }
}

// A press on a loaded placement raises VideoCall once, five seconds later. A press that finds no
// video raises it twice: immediately, and again after the same five seconds.
TEST_F(AdsTest, TheVideoCallFollowsFiveSecondsAfterEveryShowAndAtOnceOnAMiss) {
  Monetization();
  RewardedButton* control = Control<RewardedButton>();
  int calls = 0;
  control->VideoCall.Add([&] { ++calls; });
  Frames(1);
  Ready("home_mfzs");
  control->ShowRewardedVideo(kPlacement);
  Frames(3);
  EXPECT_EQ(calls, 0);
  // Together with the three frames above this is 303 frames, just past five seconds at 60 frames a
  // second.
  Frames(5 * 60);  // fires although the used control went inactive
  EXPECT_EQ(calls, 1);

  Configure(R"({"ads": {"fill": false}})");
  control->ShowRewardedVideo("AddOneKey");  // nothing loaded there
  EXPECT_EQ(calls, 2);
  Frames(5 * 60 + 2);
  EXPECT_EQ(calls, 3);
}

// Monetization() is left out on purpose, so there is no manager to find. The press must end with
// the error and without asking the publisher for an ad.
TEST_F(AdsTest, WithoutAMonetizationManagerAPressOnlyLogs) {
  RewardedButton* control = Control<RewardedButton>();
  Frames(1);
  control->ShowRewardedVideo(kPlacement);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "No Monetization Manager found"));
  EXPECT_EQ(CountCalls("OpenAd"), 0);
}

// CollectReward is called directly, without a video, so each block checks only what its own
// control does once the reward is due.
TEST_F(AdsTest, EachControlGrantsItsOwnReward) {
  Monetization();
  game::CurrencyManager* wallet = Wallet();

  auto* free = Control<RB_FreeCurrency>();
  // Set before the first frame, because the label takes its text from the amount when the control
  // starts.
  free->CoinRewardAmount = 250;
  free->RewardAmountDisplayer = engine::Object::Create("Amount")->AddComponent<engine::Text>();
  Frames(1);
  EXPECT_EQ(free->RewardAmountDisplayer->text, "+250");
  const int gold = wallet->totalCurrency;
  free->CollectReward();
  EXPECT_EQ(wallet->totalCurrency, gold + 250);

  auto* multiplier = Control<game::RB_RewardMultiplier>();
  Frames(1);
  multiplier->CollectReward();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "CODE YOUR OWN BEHAVIOUR HERE"));
  EXPECT_EQ(multiplier->timesUsed, 0);
  EXPECT_TRUE(multiplier->object().activeSelf());

  engine::Object* lotteryObject = engine::Object::Create("Lottery");
  auto* lottery = lotteryObject->AddComponent<game::LotteryManager>();
  // The reroll control is given no reference to its lottery; the test only places it under the
  // lottery's object.
  engine::Object* rerollObject = engine::Object::Create("RerollButton", lotteryObject);
  rerollObject->AddComponent<engine::Button>();
  auto* reroll = rerollObject->AddComponent<game::RewardedButtonReroll>();
  Frames(1);
  // Read after the start-up frame, so that a roll made at start would not count as the reroll.
  const int rolls = lottery->rollCount;
  reroll->CollectReward();
  EXPECT_EQ(lottery->rollCount, rolls + 1);

  engine::Object* frameObject = engine::Object::Create("UI");
  engine::Object* lotteryPanel = engine::Object::Create("LOTTERY", frameObject);
  auto* panel = lotteryPanel->AddComponent<game::UIPanel>();
  panel->PanelName = game::UIPanelName::LOTTERY;
  // Hidden first, so that the open panel below is the effect of the reward, which reaches it
  // through the UIController's list.
  lotteryPanel->SetActive(false);
  frameObject->AddComponent<game::UIController>()->UIPanels = {panel};
  auto* extra = Control<game::RewardedButtonAdditionalReward>();
  extra->lotteries = {lottery};
  Frames(1);
  extra->CollectReward();
  EXPECT_FALSE(lottery->shallRollOnEnable);
  EXPECT_TRUE(lotteryPanel->activeSelf());

  auto* revive = Control<game::RewardedButtonRevive>();
  engine::Object* offer = engine::Object::Create("RevivePopup");
  revive->popUpToClose = offer;
  Frames(1);
  // Both off beforehand: a collected revive must close its offer and leave the buttons usable for
  // a later one.
  video->interactable = plain->interactable = false;
  revive->CollectReward();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(video->interactable && plain->interactable);

  auto* reload = Control<game::RewardedButton_ReloadShop>();
  bool reloadedWhileShown = false;
  // The state is recorded inside the handler because it can no longer be seen once CollectReward
  // has returned.
  reload->eventTODO.Add([&] { reloadedWhileShown = reload->object().activeSelf(); });
  Frames(1);
  reload->CollectReward();
  EXPECT_TRUE(reloadedWhileShown);  // the reload runs before the control disables itself
  EXPECT_EQ(reload->timesUsed, 1);

  auto* goldRoom = engine::Object::Create("GoldRoom")->AddComponent<game::GoldRoomController>();
  goldRoom->retryUI = engine::Object::Create("ExtensionOffer");
  // Stands in for a round already played, since this reward extends a round: it closes the offer
  // and starts the timer again.
  goldRoom->startedOnce = true;
  auto* extend = Control<game::RewardedGoldRoomButton>();
  extend->goldRoomController = goldRoom;
  Frames(1);
  extend->CollectReward();
  EXPECT_FALSE(goldRoom->retryUI->activeSelf());
  EXPECT_TRUE(goldRoom->timerStarted);
  EXPECT_EQ(extend->timesUsed, 1);
}

TEST_F(AdsTest, TheStartSupplyLendsOneUnitKindNotOwnedYet) {
  const struct {
    std::vector<const char*> owned;
    std::vector<const char*> lendable;
  } cases[] = {
      {{}, {"Paladins", "FutureSoldiers", "SkyBeamOperators"}},
      {{"Paladins", "SkyBeamOperators"}, {"FutureSoldiers"}},  // the only one left, every time
      {{"Paladins", "FutureSoldiers", "SkyBeamOperators"}, {}},
  };
  Monetization();
  auto* supply = Control<game::RewardedButtonStartSupply>();
  Frames(1);
  for (const auto& c : cases) {
    // The pick may differ from draw to draw, so one draw could hide a wrong choice; twelve make it
    // likely to show.
    for (int draw = 0; draw < 12; ++draw) {
      for (const char* kind : {"Paladins", "FutureSoldiers", "SkyBeamOperators"}) {
        // The string_view makes the search compare the text; two plain char pointers would be
        // compared by address.
        const bool owned = std::find(c.owned.begin(), c.owned.end(), std::string_view(kind)) != c.owned.end();
        game::ZqPlayerPrefs::SetInt(std::string(kind) + "Amount", owned ? 1 : 0);
        // Loans are cleared before each draw, or the last one would be counted again in lent.
        game::ZqPlayerPrefs::SetInt(std::string("Temp") + kind + "Amount", 0);
      }
      supply->CollectReward();
      int lent = 0;
      for (const char* kind : {"Paladins", "FutureSoldiers", "SkyBeamOperators"}) {
        if (game::ZqPlayerPrefs::GetInt(std::string("Temp") + kind + "Amount", 0) == 0) continue;
        ++lent;
        EXPECT_NE(std::find(c.lendable.begin(), c.lendable.end(), std::string_view(kind)), c.lendable.end()) << kind;
      }
      // Exactly one kind is lent while any is free. With Paladins and SkyBeamOperators owned, a
      // pick that fell on an owned kind and gave up would leave 0 here and fail.
      EXPECT_EQ(lent, c.lendable.empty() ? 0 : 1) << c.owned.size();
    }
  }
}

TEST_F(AdsTest, TheRecapsBonusVideoGrantsTheBonusAndMarksItCollected) {
  Monetization();
  game::CurrencyManager* wallet = Wallet();
  engine::Object::Create("Rewards")->AddComponent<game::RewardManager>();
  engine::Object* recapObject = engine::Object::Create("WORLD_PROGRESS");
  // The recap is inactive before the panel is added and the test does not activate it, so the
  // grant must not depend on the recap being shown.
  recapObject->SetActive(false);
  auto* recap = recapObject->AddComponent<game::UIPanel_WorldProgress>();
  // Gems are paid on the spot in every scene (coins won in a run come as pickups).
  recap->bonusReward = engine::Resources::Load<game::LotteryReward>("REWARD_GEMS");
  recap->bonusRewardCollected = engine::Object::Create("Collected");
  recap->bonusRewardCollected->SetActive(false);
  recap->loading = engine::Object::Create("Loading");
  auto* bonus = Control<game::RewardedButtonBonusReward>();
  bonus->levelSuccesPanel = recap;
  Frames(1);
  const int gems = wallet->totalHardCurrency;
  bonus->CollectReward();
  // The amount is read from the loaded reward, so a change to that asset does not break the test.
  EXPECT_EQ(wallet->totalHardCurrency, gems + recap->bonusReward->quantity);
  EXPECT_TRUE(recap->bonusRewardCollected->activeSelf());
  EXPECT_FALSE(recap->loading->activeSelf());
  bonus->UpdateStatus();
  EXPECT_FALSE(bonus->object().activeSelf());  // it does not come back by itself
}

// Starting from one key, the three videos give 2, 3 and again 3. The third shows the upper limit,
// and that a video at the limit still leaves the control enabled.
TEST_F(AdsTest, TheKeyVideoAddsOneKeyUpToThreeAndStaysEnabled) {
  Monetization();
  engine::Object* widget = engine::Object::Create("GoldRoom");
  auto* bonus = widget->AddComponent<game::BonusLevelButton>();
  for (int i = 0; i < 3; ++i) bonus->availableKeys.emplace_back(engine::Object::Create("Key", widget));
  bonus->playLevel = engine::Object::Create("Play", widget);
  bonus->CTABonusLevel = engine::Object::Create("CallToAction", widget);
  auto* keys = Control<game::RewardedButtonKey>();
  keys->bonusLevelButton = bonus;
  Frames(1);
  game::ZqPlayerPrefs::SetInt(game::GoldRoomKeys::kKey, 1);
  const struct {
    int keys;
    bool callToAction;
  } steps[] = {{2, true}, {3, false}, {3, false}};
  for (const auto& step : steps) {
    // Shown again before each step, so a hidden call to action comes from the reward just
    // collected. It stays at two keys and goes at three, when the play control takes over.
    bonus->DisplayCTA(true);
    keys->CollectReward();
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::GoldRoomKeys::kKey, 0), step.keys);
    // The previous count is brought level with the new one in the same step, also when the limit
    // stops the increase.
    EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::GoldRoomKeys::kPreviousKey, 0), step.keys);
    EXPECT_EQ(bonus->availableKeys[2]->activeSelf(), step.keys == 3) << "the widget shows the new count";
    EXPECT_EQ(bonus->playLevel->activeSelf(), step.keys == 3);
    EXPECT_EQ(bonus->CTABonusLevel->activeSelf(), step.callToAction);
    EXPECT_TRUE(keys->object().activeSelf()) << "the key video is never used up";
  }
  // Unlike the recap's bonus control, this one is still there and usable after a status update.
  keys->UpdateStatus();
  EXPECT_TRUE(keys->object().activeSelf());
  EXPECT_TRUE(video->interactable);
}

}  // namespace
