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
}

}  // namespace engine
