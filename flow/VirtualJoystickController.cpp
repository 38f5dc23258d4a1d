/*
 * Turns the first touch, or the mouse when there are no touches, into a normalised steering
 * vector. During play ReadInputs passes the pointer to the touch handlers, which move the stick,
 * and ComputeInput then reads the vector back from the stick's position. The order matters:
 * computing first would report the previous frame's stick. Pausing releases the stick, and the end
 * of a run switches the object off.
 */
#include "flow/VirtualJoystickController.h"

#include "engine/input/Input.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(VirtualJoystickController, engine::Component, "VirtualJoystickController")

void VirtualJoystickController::Reflect(engine::FieldsBuilder<VirtualJoystickController>& b) {
  b.Field("stickRange", &VirtualJoystickController::stickRange)
      .Field("visual", &VirtualJoystickController::visual)
      .Field("stick", &VirtualJoystickController::stick)
      .Field("direction", &VirtualJoystickController::direction);
}

void VirtualJoystickController::OnStart() {
  // The handler captures this, so it is registered under this as owner and OnDestroy removes it
  // before the pointer goes stale.
  GameManager::OnGameEnded.Add([this] { Disable(); }, this);
}

void VirtualJoystickController::OnDestroy() {
  GameManager::OnGameEnded.RemoveOwner(this);
}

void VirtualJoystickController::OnUpdate() {
  GameManager* run = GameManager::Instance.get();
  if (!run) return;
  switch (run->CurrentGameState) {
    case GameState::IN_GAME:
    case GameState::IN_GAME_REVIVED:
      ReadInputs();
      ComputeInput();
      break;
    case GameState::PAUSED:
    case GameState::ASK_REVIVE:
      // Released while the run waits; `input` keeps its last value until play resumes.
      OnTouchEnded();
      break;
    default:
      break;
  }
}

void VirtualJoystickController::ReadInputs() {
  if (engine::Input::touchCount() > 0) {
    const engine::Touch finger = engine::Input::GetTouch(0);
    switch (finger.phase) {
      case engine::TouchPhase::Began:
        OnTouchBegan(finger.position);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        OnTouchStay(finger.position);
        break;
      // A finger the system took away (a call, a notification) lets go of the stick too, or the squad
      // would keep walking.
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        OnTouchEnded();
        break;
    }
    // Any touch shuts out the mouse for this frame, so one press can't be handled twice.
    return;
  }
  const glm::vec2 mouse(engine::Input::mousePosition());
  // On the frame of a press both this and the held branch run; the second sees a drag of zero,
  // which leaves the stick centred.
  if (engine::Input::GetMouseButtonDown(0)) OnTouchBegan(mouse);
  if (engine::Input::GetMouseButton(0)) OnTouchStay(mouse);
  if (engine::Input::GetMouseButtonUp(0)) OnTouchEnded();
}

void VirtualJoystickController::ComputeInput() {
  engine::Object* knob = stick.get();
  if (!knob) return;
  const glm::vec3 offset = knob->transform().position() - transform().position();
  // With a range of 100, a stick 50 pixels to the right gives (0.5, 0). The range is a divisor and
  // must not be zero.
  input = glm::vec2(offset.x, offset.y) / stickRange;
}

void VirtualJoystickController::OnTouchBegan(const glm::vec2& position) {
  initialTouchPosition = previousTouchPosition = currentTouchPosition = position;
  isTouching = true;
  if (engine::Object* picture = visual.get()) picture->SetActive(true);
  // Moves the whole joystick under the finger, making this point the centre that offsets are
  // measured from.
  transform().SetPosition(glm::vec3(position.x, position.y, 0.0f));
}

void VirtualJoystickController::OnTouchStay(const glm::vec2& position) {
  currentTouchPosition = position;
  // Needs the previous position, which is why that is overwritten only at the end of the method.
  touchDelta = position - previousTouchPosition;
  cumulativeTouchDelta = position - initialTouchPosition;
  touchElapsedTime += engine::Time::deltaTime();
  if (engine::Object* knob = stick.get()) {
    // Shortens the drag without turning it: (300, 400) is 500 long and becomes (60, 80) at a range
    // of 100.
    const glm::vec2 at = initialTouchPosition + engine::Vec::ClampMagnitude(cumulativeTouchDelta, stickRange);
    knob->transform().SetPosition(glm::vec3(at.x, at.y, 0.0f));
    const glm::vec3 offset = knob->transform().position() - transform().position();
    // A zero offset has no direction to look along, so the arrow then keeps its last rotation.
    if (engine::Object* arrow = direction.get(); arrow && offset != glm::vec3(0.0f))
      arrow->transform().SetRotation(engine::Quat::LookRotation(offset, glm::vec3(0.0f, 0.0f, -1.0f)));
  }
  previousTouchPosition = position;
}

void VirtualJoystickController::OnTouchEnded() {
  isTouching = false;
  previousTouchPosition = currentTouchPosition = touchDelta = cumulativeTouchDelta = glm::vec2(0.0f);
  touchElapsedTime = 0.0f;
  // Back at the centre, the stick makes the next ComputeInput yield zero, which is what stops the
  // steering.
  if (engine::Object* knob = stick.get()) knob->transform().SetLocalPosition(glm::vec3(0.0f));
  if (engine::Object* picture = visual.get()) picture->SetActive(false);
}

void VirtualJoystickController::Disable() {
  OnTouchEnded();
  object().SetActive(false);
}

}  // namespace game
