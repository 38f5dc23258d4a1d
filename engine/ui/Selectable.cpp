/*
 * Tracks whether an element is pressed and derives its state and tint from that on request. The
 * pointer handlers change only pressed_; currentSelectionState combines it with IsInteractable,
 * and currentTint picks the colour for the result. Nothing is cached, so a change to the flag or
 * to a canvas group shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER(Selectable, Component, "Selectable")

void ColorBlock::Reflect(FieldsBuilder<ColorBlock>& b) {
  b.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Reflect(FieldsBuilder<Selectable>& b) {
  b.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::EffectiveInteractable(object());
}

SelectionState Selectable::currentSelectionState() const {
  // Tested before the press, so an element made non-interactable while held shows as disabled.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  return SelectionState::Normal;
}

glm::vec4 Selectable::currentTint() const {
  if (transition != Transition::ColorTint) return glm::vec4(1.0f);
  glm::vec4 c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Normal: break;
  }
  // The multiplier scales alpha as well as the colour channels.
  return c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable() && isActiveAndEnabled()) pressed_ = true;
}

// Clears without checking interactable, so a press ends even if the element was switched off
// meanwhile.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

// A press held while the component is disabled must not still count when it is enabled again.
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace engine
