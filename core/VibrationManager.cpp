/*
 * Gates haptic requests and passes them on to the engine. Named effects go through PlayClip or
 * straight to a preset, while VibrateSource plays a weapon's own source and may first ask
 * PassesThinning. One instance registers itself in Instance and survives scene loads.
 */
#include "core/VibrationManager.h"

#include "core/UserConfig.h"
#include "engine/device/Haptics.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(VibrationManager, engine::Component, "VibrationManager")

void VibrationManager::Reflect(engine::FieldsBuilder<VibrationManager>& b) {
  b.Field("LightClip", &VibrationManager::LightClip);
  b.Field("MediumClip", &VibrationManager::MediumClip);
  b.Field("HeavyClip", &VibrationManager::HeavyClip);
  b.Field("frameInterval", &VibrationManager::frameInterval);
  b.Field("unitsAmountThreshold", &VibrationManager::unitsAmountThreshold);
}

void VibrationManager::OnCreate() {
  // A second copy destroys its own object and leaves the live one registered; an instance already
  // being destroyed is replaced instead.
  if (VibrationManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void VibrationManager::OnStart() {
  supported = false;
}

void VibrationManager::OnDestroy() {
  // The check keeps a rejected duplicate, or an old instance that was already replaced, from
  // clearing the live reference.
  if (Instance.get() == this) Instance = nullptr;
}

bool VibrationManager::VibrationEnabled() const {
  return UserConfig::Vibration() && supported;
}

void VibrationManager::PlayClip(const std::string& clip) {
  if (VibrationEnabled() && !clip.empty()) engine::Haptics::PlayClip(clip);
}

void VibrationManager::VibrateSelection() {
  PlayClip(LightClip);
}
void VibrationManager::VibrateLight() {
  PlayClip(LightClip);
}
void VibrationManager::VibrateMedium() {
  PlayClip(MediumClip);
}
void VibrationManager::VibrateHeavy() {
  PlayClip(HeavyClip);
}

void VibrationManager::VibrateSuccess() {
  if (VibrationEnabled()) engine::Haptics::Play(engine::HapticPreset::Success);
}

void VibrationManager::VibrateWarning() {
  if (VibrationEnabled()) engine::Haptics::Play(engine::HapticPreset::Warning);
}

void VibrationManager::VibrateFailure() {
  if (VibrationEnabled()) engine::Haptics::Play(engine::HapticPreset::Failure);
}

bool VibrationManager::PassesThinning() {
  const std::int64_t frame = engine::Time::frameCount();
  // The first call has no earlier frame, so it counts as a full interval and passes. With interval
  // 5 and the last play at frame 100, frame 103 gives 3 and is dropped, while frame 105 gives 5
  // and plays.
  previousFrame = lastThinnedFrame_ < 0 ? frameInterval : static_cast<int>(frame - lastThinnedFrame_);
  if (previousFrame < frameInterval) return false;
  lastThinnedFrame_ = frame;
  previousFrame = 0;
  return true;
}

void VibrationManager::VibrateSource(HapticSource* source) {
  // These exits come before the thinning, so a request that cannot play does not use up the
  // interval.
  if (!VibrationEnabled() || source == nullptr || source->clip.empty()) return;
  UnitsManager* squad = UnitsManager::Instance.get();
  const float p = static_cast<float>(source->priority);
  // Both ends of the band count. Sources outside it, or requests without a squad, play without
  // waiting and do not move lastThinnedFrame_.
  if (squad && squad->unitsAmount >= unitsAmountThreshold && irreleventPriorities.x <= p &&
      p <= irreleventPriorities.y) {
    if (!PassesThinning()) return;
  }
  source->Play();
}

}  // namespace game
