/*
 * Eases the object toward the rally point and offsets its first child by the joystick's input. The
 * object carries the smoothed position, the child just the lean, so the two motions don't disturb
 * each other.
 */
#include "flow/TokenController.h"

#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameManager.h"
#include "flow/VirtualJoystickController.h"
#include "squad/RallyPointController.h"

namespace game {

ENGINE_REGISTER(TokenController, engine::Component, "TokenController")

void TokenController::Reflect(engine::FieldsBuilder<TokenController>& b) {
  b.Field("smoothSpeed", &TokenController::smoothSpeed)
      .Field("tokenRange", &TokenController::tokenRange)
      .Field("verticalOffset", &TokenController::verticalOffset);
}

void TokenController::OnStart() {
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
  joystick = engine::FindObjectOfType<VirtualJoystickController>();
  token = object().childCount() > 0 ? object().child(0) : nullptr;
}

void TokenController::OnUpdate() {
  engine::Object* mark = token.get();
  GameManager* run = GameManager::Instance.get();
  // Outside play the marker is hidden and the object stays where it was.
  if (!run || !run->IsPlaying()) {
    if (mark) mark->SetActive(false);
    return;
  }
  if (RallyPointController* rally = rallyPointController.get()) {
    const glm::vec3 anchor = rally->transform().position();
    const glm::vec3 goal(anchor.x, verticalOffset, anchor.z);
    // The clamp prevents overshoot on long frames: speed 10 at 0.02 s covers 0.2 of the gap, while
    // 0.2 s would give 2 and is cut to 1, landing on the goal.
    transform().SetPosition(
        engine::Vec::Lerp(transform().position(), goal,
                          engine::Mathf::Clamp(smoothSpeed * engine::Time::deltaTime(), 0.0f, 1.0f)));
  }
  const glm::vec2 input = joystick ? joystick->input : glm::vec2(0.0f);
  if (!mark) return;
  // Compares squared length, so the marker shows from an input length of 0.00001 upward.
  mark->SetActive(glm::dot(input, input) >= 1e-10f);
  mark->transform().SetLocalPosition(tokenRange * glm::vec3(input.x, 0.0f, input.y));
}

}  // namespace game
