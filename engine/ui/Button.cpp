#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER(Button, Selectable, "Button")

void Button::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (pressed_) onPress.Raise();
}

void Button::OnPointerUp(PointerEventData& data) {
  const bool was = pressed_;
  Selectable::OnPointerUp(data);
  if (was) onRelease.Raise();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Raise();
  // Over a copy: a bound call may load a scene or change this button's list.
  const std::vector<PersistentCall> calls = boundCalls;
  for (const PersistentCall& call : calls) call.Invoke();
}

}  // namespace engine
