#pragma once
// The vibration switch.
#include "ui/SettingSwitch.h"

namespace game {

class ToggleVibration : public SettingSwitch {
  ENGINE_TYPE(ToggleVibration)
 public:
  void OnStart() override;
  void Toggle() override;
};

}  // namespace game
