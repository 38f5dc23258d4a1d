/*
 * Turns a press into a state change, an animation and an event, in that order. OnCreate hooks
 * Switch to the background's button; Switch picks SwitchOn or SwitchOff from isOn, and both go
 * through Animate.
 */
#include "ui/ToggleButton.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER(ToggleButton, engine::Component, "ToggleButton")

void ToggleButton::Reflect(engine::FieldsBuilder<ToggleButton>& b) {
  b.Field("background", &ToggleButton::background)
      .Field("button", &ToggleButton::button)
      .Field("initialState", &ToggleButton::initialState)
      .Field("colorOn", &ToggleButton::colorOn)
      .Field("colorOff", &ToggleButton::colorOff)
      .Field("animationDuration", &ToggleButton::animationDuration)
      .Field("isLocked", &ToggleButton::isLocked)
      .Field("isOn", &ToggleButton::isOn);
}

void ToggleButton::OnCreate() {
  if (engine::Image* image = background.get())
    if (auto* press = image->GetComponent<engine::Button>()) press->onClick.Add([this] { Switch(); }, this);
}

void ToggleButton::OnStart() {
  // The background's colour in the scene replaces whatever colorOff was set to.
  if (engine::Image* image = background.get()) colorOff = image->color;
  // Only tells the listeners: isOn, the colour and the knob are not changed, so the scene must set
  // them to agree with initialState.
  if (initialState == ToggleState::OFF) onSwitchedOff.Raise();
  if (initialState == ToggleState::ON) onSwitchedOn.Raise();
}

void ToggleButton::Switch() {
  if (isOn)
    SwitchOff();
  else
    SwitchOn();
}

// Call it only while the switch is off, as Animate mirrors the knob even when the state does not
// change.
void ToggleButton::SwitchOn() {
  isOn = true;
  Animate(colorOn);
  onSwitchedOn.Raise();
}

void ToggleButton::SwitchOff() {
  isOn = false;
  Animate(colorOff);
  onSwitchedOff.Raise();
}

void ToggleButton::Animate(const glm::vec4& color) {
  // The mirror needs a knob at rest. Pressed again at 5 on its way from -20 to 20, the knob would
  // otherwise head for -5; completed first, it goes from 20 to -20.
  TryCompleteTween();
  if (engine::Image* image = background.get())
    colorTween_ = engine::DOColor(*image, color, animationDuration);
  // Mirrored across the middle: the scene puts the knob on the off side while the switch is off.
  if (engine::Image* knob = button.get())
    if (engine::RectTransform* rect = knob->rectTransform())
      knobTween_ = engine::DOAnchorPosX(*rect, -rect->anchoredPosition.x, animationDuration, true);
}

void ToggleButton::TryCompleteTween() {
  if (colorTween_.IsActive()) colorTween_.Complete();
  if (knobTween_.IsActive()) knobTween_.Complete();
}

// Blocks presses only; calls to Switch from code still work.
void ToggleButton::LockButton() {
  if (engine::Image* image = background.get())
    if (auto* press = image->GetComponent<engine::Button>()) press->interactable = false;
  if (engine::Image* knob = button.get()) knob->SetAlpha(kLockedKnobAlpha);
}

void ToggleButton::UnlockButton() {
  if (engine::Image* image = background.get())
    if (auto* press = image->GetComponent<engine::Button>()) press->interactable = true;
  if (engine::Image* knob = button.get()) knob->SetAlpha(1.0f);
}

}  // namespace game
