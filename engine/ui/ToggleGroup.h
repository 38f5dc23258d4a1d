#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  ENGINE_TYPE(ToggleGroup)
 public:
  static void Reflect(FieldsBuilder<ToggleGroup>& b);
  bool allowSwitchOff = false;

  // Active, enabled toggles whose group is this one, in scene order.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  // Turns every other toggle of the group off (with their notices).
  void NotifyToggleOn(Toggle& toggle);
  void SetAllTogglesOff();
};

}  // namespace engine
