#pragma once
// The one haptics service of the game. Requests play only while the player's vibration setting is on and
// the device is marked as supporting haptics; the mark is cleared when the service starts, because this
// build has no device whose support it can detect.
#include <cstdint>
#include <string>

#include "core/HapticSource.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class VibrationManager : public engine::Component {
 public:
  ENGINE_TYPE(VibrationManager)

 public:
  static void Reflect(engine::FieldsBuilder<VibrationManager>& b);

  struct PriorityBand {
    float x = 200;
    float y = 240;
  };

  static inline engine::Ref<VibrationManager> Instance;

  std::string LightClip;  // empty: not set
  std::string MediumClip;
  std::string HeavyClip;
  // Weapon haptics in this band are thinned out while the squad holds unitsAmountThreshold units or more:
  // at most one plays in every frameInterval frames.
  PriorityBand irreleventPriorities;
  int frameInterval = 5;
  int unitsAmountThreshold = 4;
  // Frames since the last thinned haptic played; 0 at first and after each one that plays.
  int previousFrame = 0;
  bool supported = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  bool VibrationEnabled() const;
  bool HapticsSupported() const { return false; }
  void ResetVibrations() {}

  void VibrateSelection();
  void VibrateLight();
  void VibrateMedium();
  void VibrateHeavy();
  void VibrateSuccess();
  void VibrateWarning();
  void VibrateFailure();
  void VibrateSource(HapticSource* source);

 private:
  void PlayClip(const std::string& clip);
  bool PassesThinning();

  std::int64_t lastThinnedFrame_ = -1;
};

}  // namespace game
