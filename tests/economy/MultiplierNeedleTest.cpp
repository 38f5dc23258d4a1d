// The multiplier needle: the looping sweep read zone by zone, the stop while the video plays, and the
// multiplied bank through the screen's rewarded control.
#include <gtest/gtest.h>

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/MiniGameCurrencyUI.h"
#include "flow/FlowFixture.h"
#include "publisher/RewardedX3.h"
#include "shop/VIPManager.h"

namespace {

using game::CurrencyManager;
using game::MiniGameCurrencyUI;
using game::ZqPlayerPrefs;

// Runs the needle on a small hand-built screen with a one-second linear sweep, so that angle and
// zone can be worked out from elapsed time. The constructor sets up an inactive dial, Open puts
// the run's gold in the wallet and activates it, and SweepTo advances frames to a chosen moment.
// The reward tests then check that the gold banked is the run gold times the zone reached.
class MultiplierNeedleTest : public flowtest::FlowTest {
 protected:
  MultiplierNeedleTest() {
    wallet = engine::Object::Create("Wallet")->AddComponent<CurrencyManager>();
    game::GameManager::gameMode = game::GameMode::Endless;  // no level to carry on: the swing just stops
    screenRoot = engine::Object::Create("Screen");
    engine::Object* dial = engine::Object::Create("MINI GAME Currency (1)");
    // The dial stays inactive until Open, so the component is fully configured before it first
    // becomes active.
    dial->SetActive(false);
    dial->SetParent(screenRoot, false);
    needle = dial->AddComponent<MiniGameCurrencyUI>();
    needle->rangeAngle = {30.0f, -30.0f};
    needle->timeNeedleMove = 1.0f;
    needle->easeMoveNeedle = engine::Ease::Linear;
    // The three zones tile the whole range from 30 to -30 and share their bounds at 10 and -10.
    needle->listMultiplicator = {{{{30.0f, 10.0f}}, 2}, {{{10.0f, -10.0f}}, 3}, {{{-10.0f, -30.0f}}, 5}};
  }
  void Open(int runGold) {
    wallet->TMPCurrency = runGold;
    needle->object().SetActive(true);
  }
  // Frames until `seconds` of the sweep have passed since it started.
  void SweepTo(float seconds) {
    // The target is counted from the start of the sweep, not from the previous call, and only
    // frames run here are counted. The half-frame margin absorbs float rounding: 0.25 s gives
    // exactly 15 frames, where a plain comparison might run a 16th.
    while (elapsed_ + 1.0f / 120.0f < seconds) {
      Frames(1);
      elapsed_ += 1.0f / 60.0f;
    }
  }

  CurrencyManager* wallet;
  engine::Object* screenRoot;
  MiniGameCurrencyUI* needle;

 private:
  float elapsed_ = 0.0f;
};

TEST_F(MultiplierNeedleTest, TheLoopingSweepReadsTheZoneUnderTheNeedleWithItsBoundsLeftOut) {
  EXPECT_EQ(needle->MultiplierAt(20.0f), 2);
  EXPECT_EQ(needle->MultiplierAt(0.0f), 3);
  EXPECT_EQ(needle->MultiplierAt(10.0f), 1) << "on a bound: no zone";
  // Overlaps the first zone, so 20 degrees lies in both. It is removed again before the sweep,
  // which expects the original three zones.
  needle->listMultiplicator.push_back({{{25.0f, 15.0f}}, 7});
  EXPECT_EQ(needle->MultiplierAt(20.0f), 7) << "the zone listed last wins";
  needle->listMultiplicator.pop_back();

  Open(40);
  struct Stop {
    float seconds;
    float angle;
    int multiplier;
  };
  // One leg covers 60 degrees in 1 s, so 0.25 s gives 30 - 15 = 15. The needle turns at 1 s and is
  // back at 30 at 2 s, hence 15 again at 2.25 s. Both ends are bounds and read 1.
  const Stop stops[] = {{0.0f, 30.0f, 1}, {0.25f, 15.0f, 2}, {0.5f, 0.0f, 3},  {0.75f, -15.0f, 5},
                        {1.0f, -30.0f, 1}, {1.25f, -15.0f, 5}, {1.5f, 0.0f, 3}, {2.25f, 15.0f, 2}};
  for (const Stop& stop : stops) {
    SweepTo(stop.seconds);
    SCOPED_TRACE(stop.seconds);
    EXPECT_NEAR(needle->currentAngle, stop.angle, 1.0f);
    EXPECT_EQ(needle->currentMultiplicator, stop.multiplier);
  }
}

TEST_F(MultiplierNeedleTest, TheVideoStopsTheNeedleAndBanksTheRunGoldTimesItsZone) {
  auto* rewarded = engine::Object::Create("Rewarded")->AddComponent<game::RewardedX3>();
  rewarded->minGameScript = needle;
  Open(40);
  SweepTo(0.5f);
  ASSERT_EQ(needle->currentMultiplicator, 3);
  needle->PressReward();
  // Half a second more of sweep would carry a moving needle from 0 to -30, out of its zone.
  Frames(30);
  EXPECT_EQ(needle->currentMultiplicator, 3) << "the needle waits on its zone while the video plays";
  const int gold = wallet->totalCurrency;
  const int found = ZqPlayerPrefs::GetInt("EndlessGoldFound", 0);
  rewarded->CollectReward();
  // 40 run gold times 3.
  EXPECT_EQ(wallet->totalCurrency, gold + 120);
  EXPECT_EQ(ZqPlayerPrefs::GetInt("EndlessGoldFound", 0), found + 120);
  EXPECT_FALSE(screenRoot->activeSelf());
}

TEST_F(MultiplierNeedleTest, AVipOnAFreeScreenMultipliesWithoutAVideo) {
  ZqPlayerPrefs::SetInt("IsVIP", 1);
  engine::Object::Create("VIP")->AddComponent<game::VIPManager>();
  // This frame has to pass before Open, or the screen would be shown before the manager knows the
  // player is a VIP.
  Frames(1);  // it reads the stored state when it starts
  needle->freeForVIP = true;
  auto* rewarded = engine::Object::Create("Rewarded")->AddComponent<game::RewardedX3>();
  rewarded->minGameScript = needle;
  Open(40);
  EXPECT_FALSE(needle->IsInvoking("DisplayCollectNormal")) << "no base collect is offered to come later";
  SweepTo(0.5f);
  const int gold = wallet->totalCurrency;
  // CollectReward is not called in this test; the request alone must pay 40 times 3.
  rewarded->ShowRewardedVideo("X3_Currency_Endless");
  EXPECT_EQ(wallet->totalCurrency, gold + 120) << "banked at once";
}

}  // namespace
