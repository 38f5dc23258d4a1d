#pragma once
// The sound switch: the setting also sets the mixer's master level.
#include "ui/SettingSwitch.h"

namespace game {

class ToggleSoundFX : public SettingSwitch {
  ENGINE_TYPE(ToggleSoundFX)
 public:
  static constexpr const char* kAchievement = "SOUND_TURNED_OFF_ON_ALLTIME";
  void OnStart() override;
  void Toggle() override;

 private:
  void Apply();
};

}  // namespace game
