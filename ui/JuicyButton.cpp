/*
 * Turns pointer events into a shrink and a spring back on one tween handle. OnCreate records the
 * resting scale, and canScale remembers the state between events: false means shrunk, so a second
 * press or a stray release is ignored.
 */
#include "ui/JuicyButton.h"

#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(JuicyButton, engine::Component, "JuicyButton")

void JuicyButton::Reflect(engine::FieldsBuilder<JuicyButton>& b) {
  b.Field("scaleFactor", &JuicyButton::scaleFactor)
      .Field("scaledObject", &JuicyButton::scaledObject)
      .Field("transitionTime", &JuicyButton::transitionTime);
}

void JuicyButton::OnCreate() {
  button = GetComponent<engine::Button>();
  initialScale = ScaleTarget().transform().localScale();
}

engine::Object& JuicyButton::ScaleTarget() const {
  engine::Object* scaled = scaledObject.get();
  return scaled ? *scaled : object();
}

void JuicyButton::OnPointerDown(engine::PointerEventData&) {
  engine::Button* pressed = button.get();
  if (pressed == nullptr || !pressed->IsInteractable() || !canScale) return;
  OnPressAccepted();
  scaleTween.Kill();
  // Scales from the recorded size, not the current one, so quick repeated presses do not add up:
  // 1.0 goes to 0.9 each time.
  scaleTween = engine::DOScale(ScaleTarget().transform(), initialScale * scaleFactor, transitionTime)
                   .SetEase(engine::Ease::OutBack);
  canScale = false;
}

void JuicyButton::OnPointerUp(engine::PointerEventData&) {
  if (canScale) return;
  scaleTween.Kill();
  scaleTween =
      engine::DOScale(ScaleTarget().transform(), initialScale, transitionTime).SetEase(engine::Ease::OutBack);
  canScale = true;
}

}  // namespace game
