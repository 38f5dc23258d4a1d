#pragma once
// A settings button that flips one of the player's settings (sound, vibration) and shows it with an on or
// off picture. A press of its own button flips it.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class SettingSwitch : public engine::Component {
  ENGINE_TYPE(SettingSwitch)
 public:
  static void Reflect(engine::FieldsBuilder<SettingSwitch>& b);

  // Both switches have always reported a missing reference with the vibration switch's name.
  static constexpr const char* kMissingReferences =
      "ToggleVibration : One or more public references aren't set. ";

  engine::Ref<engine::Image> ButtonImage;
  std::string ON;  // sprites by name
  std::string OFF;

  void OnCreate() override;
  virtual void Toggle() = 0;

 protected:
  bool ReferencesSet() const { return ButtonImage && !ON.empty() && !OFF.empty(); }
  void ShowState(bool on);
};

}  // namespace game
