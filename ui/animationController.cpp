/*
 * Polls two number keys on each update and turns them into animator triggers.
 */
#include "ui/animationController.h"

#include "engine/input/Input.h"

namespace game {

ENGINE_REGISTER(animationController, engine::Component, "animationController")

void animationController::Reflect(engine::FieldsBuilder<animationController>& b) {
  b.Field("anim", &animationController::anim);
}

void animationController::OnUpdate() {
  engine::Animator* animator = anim.get();
  // An unset reference makes the keys do nothing.
  if (animator == nullptr) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) animator->SetTrigger("activateTransition");
  // Not an else: both keys pressed together set both triggers.
  if (engine::Input::GetKeyDown(engine::KeyCode::Alpha2)) animator->SetTrigger("activateTransition_inv");
}

}  // namespace game
