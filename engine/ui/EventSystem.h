#pragma once
// The scene's input dispatcher. While at least one event system is active and enabled, touches reach the
// interface: each frame's input phase hands every touch to the topmost raycast target under it (see
// EventRouter). Disabling every event system freezes the interface (presses in progress are dropped
// without a click); SetInputEnabled does that for all of them at once.
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class EventSystem : public Component {
  ENGINE_TYPE(EventSystem)
 public:
  static void Reflect(FieldsBuilder<EventSystem>& b);

  int pixelDragThreshold = 10;  // screen pixels a finger moves before a drag begins

  // The first active, enabled event system, or nullptr.
  static EventSystem* current();
  static bool InputEnabled() { return current() != nullptr; }
  // Sets the enabled flag of every event system of the loaded scenes, inactive ones included.
  static void SetInputEnabled(bool enabled);
  static std::vector<EventSystem*> All(bool includeInactive = true);

  // Whether the finger's last position was over an interface element that takes touches.
  static bool IsPointerOverGameObject(int fingerId = 0);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
