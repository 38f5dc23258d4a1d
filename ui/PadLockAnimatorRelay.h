#pragma once
// Tells its element that the padlock's unlock animation has ended (an event at the end of the clip).
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/FirstTimeUserExperienceUIElement.h"

namespace game {

class PadLockAnimatorRelay : public engine::Component {
  ENGINE_TYPE(PadLockAnimatorRelay)
 public:
  static void Reflect(engine::FieldsBuilder<PadLockAnimatorRelay>& b);
  engine::Ref<::game::FirstTimeUserExperienceUIElement> FirstTimeUserExperienceUIElement;
  // Listens for the clip's "RelayOnUnlocked" event on its own animator.
  void OnCreate() override;
  void RelayOnUnlocked();
};

}  // namespace game
