// The reward wheel: scripted rewards first, then drawn layouts and tickets; the spin lands in the decided
// sector; full loot slots only let the reward be lost; a second claim grants nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/RewardManager.h"
#include "economy/WheelController.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "flow/FlowFixture.h"

namespace {

using game::LotteryReward;
using game::RewardsPreset;
using game::WheelController;
using game::WheelFrame;
using game::WheelSlotController;
using game::ZqPlayerPrefs;

class WheelTest : public flowtest::FlowTest {
 protected:
  WheelTest() {
    // R(0) to R(2) are A, B and C, and R(3) is GEMS. All share the quantity 5, so a payout can be
    // checked without knowing which one was drawn.
    for (const char* title : {"A", "B", "C", "GEMS"}) {
      auto& reward = owned_.emplace_back(std::make_unique<LotteryReward>());
      reward->title = title;
      reward->quantity = 5;
    }
  }
  LotteryReward* R(size_t i) { return owned_[i].get(); }
  static engine::Button* NewButton(const char* name) {
    return engine::Object::Create(name)->AddComponent<engine::Button>();
  }
  // A wheel with the three layouts (2, 3 and 2 sectors) and a preset per layout.
  WheelController& Wheel(int cumulativeLevel) {
    ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, cumulativeLevel);
    engine::Object* root = engine::Object::Create("Wheel");
    // The root stays inactive while the frames, presets and buttons are filled in. Activated from
    // the start, the wheel could set itself up with empty lists.
    root->SetActive(false);
    auto* wheel = root->AddComponent<WheelController>();
    // Sector ranges in degrees, in the same order as the presets below. Neighbours lie 20 degrees
    // apart, across 360 as well, so an angle fits one sector at most.
    const std::vector<std::vector<glm::vec2>> layouts = {
        {{10, 170}, {190, 350}}, {{10, 110}, {130, 230}, {250, 350}}, {{10, 62}, {82, 350}}};
    for (const auto& ranges : layouts) {
      engine::Object* frame = engine::Object::Create("Frame");
      frame->SetParent(root, false);
      engine::Object* sectors = engine::Object::Create("Sectors");
      sectors->SetParent(frame, false);
      for (glm::vec2 range : ranges) {
        engine::Object* sector = engine::Object::Create("Sector");
        sector->SetParent(sectors, false);
        sector->AddComponent<WheelSlotController>()->angle = range;
      }
      wheel->frames.emplace_back(frame);
    }
    // The pairs are reward index and tickets, as many as the layout has sectors.
    auto preset = [&](WheelFrame frame, std::vector<std::pair<size_t, int>> sectors) {
      RewardsPreset p;
      p.wheelFrame = frame;
      for (auto [reward, tickets] : sectors) p.rewards.push_back({R(reward), tickets});
      return p;
    };
    // A is found in the thirds alone and B in the halves alone, so a scripted reward also settles
    // which layout must appear.
    wheel->rewardsPresets = {preset(WheelFrame::Halfs, {{2, 1}, {1, 1}}),
                             preset(WheelFrame::Thirds, {{0, 1}, {2, 1}, {3, 1}}),
                             preset(WheelFrame::OneFifthFourFifth, {{2, 1}, {3, 1}})};
    wheel->orderTemplateReward = {R(0), R(1)};
    wheel->claimButton = NewButton("Claim");
    wheel->loseItButton = NewButton("Lose");
    wheel->respinButton = NewButton("Respin");
    // One second, which the 70 frames run after each spin are meant to outlast.
    wheel->spinDuration = 1.0f;
    root->SetActive(true);
    Frames(1);
    return *wheel;
  }
  float Angle(const WheelController& wheel) const { return wheel.transform().localEulerAngles().z; }

 private:
  // Held by unique_ptr, so the addresses R gives out stay the same when the vector grows.
  std::vector<std::unique_ptr<LotteryReward>> owned_;
};

TEST_F(WheelTest, TheFirstWheelsGiveTheScriptedRewardsInOrderThenLayoutsAndRewardsAreDrawn) {
  WheelController& first = Wheel(0);
  EXPECT_EQ(first.currentWheelFrame, WheelFrame::Thirds);
  EXPECT_EQ(first.rewardToGet.get(), R(0));
  EXPECT_EQ(first.slotWheel->reward.get(), R(0));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(WheelController::Key_TemplateReward, 0), 1);

  // Each Wheel call builds another controller, but the stored count of scripted rewards carries
  // over: 0 gives A, 1 gives B.
  WheelController& second = Wheel(1);
  EXPECT_EQ(second.rewardToGet.get(), R(1));
  EXPECT_EQ(second.currentWheelFrame, WheelFrame::Halfs) << "the only preset that holds B";
  EXPECT_EQ(second.slotWheel->reward.get(), R(1));
  EXPECT_EQ(ZqPlayerPrefs::GetInt(WheelController::Key_TemplateReward, 0), 2);

  WheelController& third = Wheel(1);
  // The count is now 2, the length of the scripted list, so this wheel draws freely and leaves the
  // count alone.
  EXPECT_FALSE(third.useTemplate);
  ASSERT_TRUE(third.slotWheel);
  EXPECT_EQ(third.slotWheel->reward.get(), third.rewardToGet.get()) << "the drawn sector holds the reward";
  EXPECT_EQ(ZqPlayerPrefs::GetInt(WheelController::Key_TemplateReward, 0), 2);
}

TEST_F(WheelTest, TicketsGiveEachSectorItsShareOfTheDraws) {
  WheelController& wheel = Wheel(1);
  RewardsPreset preset;
  // Ten tickets in all: 3, 1, 0 and 6 of them give shares of 0.3, 0.1, 0 and 0.6.
  preset.rewards = {{R(0), 3}, {R(1), 1}, {R(2), 0}, {R(3), 6}};
  // A fixed seed makes the draws the same on every run.
  engine::Random::InitState(99);
  int won[4] = {0, 0, 0, 0};
  for (int draw = 0; draw < 10000; ++draw) {
    wheel.SetReward(preset);
    for (size_t i = 0; i < 4; ++i) won[i] += wheel.rewardToGet.get() == R(i);
  }
  // The tolerance is about three standard deviations: for a share of 0.6 over 10000 draws one is
  // about 0.0049.
  EXPECT_NEAR(won[0] / 10000.0, 0.3, 0.015);
  EXPECT_NEAR(won[1] / 10000.0, 0.1, 0.015);
  // Exact, not near: a sector without tickets may not win even once.
  EXPECT_EQ(won[2], 0);
  EXPECT_NEAR(won[3] / 10000.0, 0.6, 0.015);
}

TEST_F(WheelTest, TheSpinLandsInTheDecidedSectorAndFullSlotsOnlyLetTheRewardBeLost) {
  // The finished spin hands its reward to the RewardManager instance and a claim pays into the
  // wallet, so both are made before the wheel.
  engine::Object::Create("Rewards")->AddComponent<game::RewardManager>();
  auto* wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
  WheelController& wheel = Wheel(1);
  // Read once, before the first spin: the second spin has to stop in the same sector, so spinning
  // again does not change the decided reward.
  const glm::vec2 range = wheel.slotWheel->angle;
  for (int spin = 0; spin < 2; ++spin) {
    wheel.SpinWheel();
    Frames(70);
    const float angle = Angle(wheel);
    // Half a degree of slack stays well inside the gap between sectors: 10 to 170 accepts 9.5 to
    // 170.5, and the next sector begins at 190.
    EXPECT_GE(angle, range.x - 0.5f) << spin;
    EXPECT_LE(angle, range.y + 0.5f) << spin;
    EXPECT_EQ(game::RewardManager::Instance->reward.get(), wheel.rewardToGet.get());
  }
  EXPECT_TRUE(wheel.claimButton->object().activeSelf());
  EXPECT_TRUE(wheel.respinButton->object().activeSelf());
  EXPECT_FALSE(wheel.loseItButton->object().activeSelf());

  // The title decides what a claim grants, so the drawn reward is renamed to make it pay hard
  // currency whichever sector was decided.
  wheel.rewardToGet->title = "GEMS";
  const int gems = wallet->totalHardCurrency;
  wheel.Claim();
  wheel.Claim();
  EXPECT_EQ(wallet->totalHardCurrency, gems + 5) << "a double press grants once";

  // Fills each loot slot, so the next spin finds none free and leaves losing the reward as the one
  // choice.
  for (int i = 0; i < game::LootBoxesManager::slotsCount; ++i)
    engine::SettingsStore::Current().SetString(game::LootBoxesManager::SlotKey(i), "Small_Locked_0001");
  wheel.SpinWheel();
  Frames(70);
  EXPECT_FALSE(wheel.claimButton->object().activeSelf());
  EXPECT_FALSE(wheel.respinButton->object().activeSelf());
  EXPECT_TRUE(wheel.loseItButton->object().activeSelf());
}

}  // namespace
