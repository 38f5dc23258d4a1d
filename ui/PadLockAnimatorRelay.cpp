/*
 * Passes an animation event on to a tutorial element: OnCreate registers the handler with the
 * animator on the same object, and the handler calls the element if one is set.
 */
#include "ui/PadLockAnimatorRelay.h"

namespace game {

ENGINE_REGISTER(PadLockAnimatorRelay, engine::Component, "PadLockAnimatorRelay")

void PadLockAnimatorRelay::Reflect(engine::FieldsBuilder<PadLockAnimatorRelay>& b) {
  b.Field("FirstTimeUserExperienceUIElement", &PadLockAnimatorRelay::FirstTimeUserExperienceUIElement);
}

void PadLockAnimatorRelay::OnCreate() {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->RegisterEvent(
        "RelayOnUnlocked", [this](const engine::AnimationEvent&) { RelayOnUnlocked(); }, this);
}

void PadLockAnimatorRelay::RelayOnUnlocked() {
  // The field has the same name as its type and hides it here, hence the ::game:: in front.
  if (::game::FirstTimeUserExperienceUIElement* element = FirstTimeUserExperienceUIElement.get())
    element->OnUnlocked();
}

}  // namespace game
