/*
 * Checks when the vibration component passes a request on to the haptics layer and what it asks
 * for. Each test reads the list of calls recorded by engine::Haptics, so a request that was held
 * back shows up as a missing entry. Two gates must both be open: the player's setting and the
 * component's own supported flag, which start-up clears and tests therefore set by hand. Shots
 * from a haptic source are also thinned out when the squad is large.
 */
#include "core/VibrationManager.h"

#include <gtest/gtest.h>

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/device/Haptics.h"
#include "engine/object/Object.h"
#include "squad/UnitsManager.h"
#include "support/TestWorld.h"

namespace {

using game::VibrationManager;

class VibrationTest : public testing_support::WorldTest {
 protected:
  // The caches and statics are reset first so that no setting leaks in from an earlier test. The
  // frame comes after the clips are set and lets the component start, which leaves supported false
  // even though the device reports support.
  VibrationTest() {
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
    engine::Haptics::SetSupported(true);
    vibration = engine::Object::Create("Vibration")->AddComponent<VibrationManager>();
    vibration->LightClip = "light";
    vibration->MediumClip = "medium";
    vibration->HeavyClip = "heavy";
    Frames(1);
    source = engine::Object::Create("Gun")->AddComponent<game::HapticSource>();
    source->clip = "shot";
  }
  ~VibrationTest() override {
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
  }
  std::size_t Played() const {
    std::size_t n = 0;
    for (const auto& call : engine::Haptics::Calls()) n += call.played ? 1 : 0;
    return n;
  }
  // Makes eight requests, the number the gating test expects when both gates are open. A new
  // operation added here changes that number.
  void EveryOperation() {
    vibration->VibrateSelection();
    vibration->VibrateLight();
    vibration->VibrateMedium();
    vibration->VibrateHeavy();
    vibration->VibrateSuccess();
    vibration->VibrateWarning();
    vibration->VibrateFailure();
    vibration->VibrateSource(source);
  }

  VibrationManager* vibration = nullptr;
  game::HapticSource* source = nullptr;
};

TEST_F(VibrationTest, SupportIsClearedAtStartSoNothingPlays) {
  EXPECT_FALSE(vibration->supported);
  EveryOperation();
  EXPECT_TRUE(engine::Haptics::Calls().empty());
}

TEST_F(VibrationTest, GatedByTheSettingAndTheSupportFlag) {
  struct Case {
    bool setting, supported;
    std::size_t calls;
  };
  for (const Case& c :
       {Case{true, true, 8}, Case{false, true, 0}, Case{true, false, 0}, Case{false, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << " supported " << c.supported);
    engine::Haptics::ClearCalls();
    game::UserConfig::SetVibration(c.setting);
    vibration->supported = c.supported;
    EXPECT_EQ(vibration->VibrationEnabled(), c.setting && c.supported);
    EveryOperation();
    EXPECT_EQ(engine::Haptics::Calls().size(), c.calls);
  }
}

TEST_F(VibrationTest, PresetsAndClips) {
  vibration->supported = true;
  vibration->VibrateSelection();
  vibration->VibrateHeavy();
  vibration->VibrateWarning();
  const auto& calls = engine::Haptics::Calls();
  ASSERT_EQ(calls.size(), 3u);
  // A selection has no clip of its own and plays the light one.
  EXPECT_EQ(calls[0].clip, "light");
  EXPECT_EQ(calls[1].clip, "heavy");
  EXPECT_EQ(calls[2].kind, engine::HapticCall::Kind::Preset);
  EXPECT_EQ(calls[2].preset, engine::HapticPreset::Warning);
  EXPECT_EQ(Played(), 3u);

  engine::Haptics::ClearCalls();
  // An empty clip name makes no call at all, even with both gates open.
  vibration->MediumClip.clear();
  source->clip.clear();
  vibration->VibrateMedium();
  vibration->VibrateSource(source);
  EXPECT_TRUE(engine::Haptics::Calls().empty());
}

TEST_F(VibrationTest, LargeSquadThinsOnlyTheWeaponBand) {
  vibration->supported = true;
  auto* squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
  struct Case {
    int units, priority;
    bool thinned;
  };
  // Thinning needs at least four units and a priority from 200 to 240, both ends included: 199 and
  // 241 pass in full, and so does 220 with three units.
  for (const Case& c : {Case{3, 220, false}, Case{4, 199, false}, Case{4, 241, false}, Case{4, 200, true},
                        Case{6, 240, true}}) {
    SCOPED_TRACE(testing::Message() << c.units << " units, priority " << c.priority);
    squad->unitsAmount = c.units;
    source->priority = c.priority;
    engine::Haptics::ClearCalls();
    // Two shots per frame show that a frame lets through one shot at most when thinned: ten frames
    // hold two spans of five, so 2 calls remain, where letting both shots through would give 4.
    for (int frame = 0; frame < 10; ++frame) {
      vibration->VibrateSource(source);
      vibration->VibrateSource(source);
      Frames(1);
    }
    // Ten frames, two shots each: every shot, or one in every five frames.
    EXPECT_EQ(engine::Haptics::Calls().size(), c.thinned ? 2u : 20u);
  }
}

TEST_F(VibrationTest, FirstInstanceWins) {
  auto* second = engine::Object::Create("Vibration2")->AddComponent<VibrationManager>();
  EXPECT_EQ(VibrationManager::Instance.get(), vibration);
  // The newcomer is marked for destruction as soon as it is added. The frame that follows
  // completes this, and the first instance must still be registered afterwards.
  EXPECT_TRUE(second->isDestroying());
  Frames(1);
  EXPECT_EQ(VibrationManager::Instance.get(), vibration);
}

}  // namespace
