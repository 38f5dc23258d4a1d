/*
 * Moves the object from a per-frame routine and, when time is up, restores the position read at
 * its start.
 */
#include "flow/ShakeCamera.h"

#include "engine/kernel/Time.h"
#include "engine/math/Random.h"

namespace game {

ENGINE_REGISTER(ShakeCamera, engine::Component, "ShakeCamera")

void ShakeCamera::Shake(float duration, float magnitude) {
  StartRoutine(Shaking(duration, magnitude));
}

engine::Routine ShakeCamera::Shaking(float duration, float magnitude) {
  const glm::vec3 rest = transform().position();
  float elapsed = 0.0f;
  // A zero or negative duration skips every jump, leaving just the reset to the resting position.
  while (elapsed < duration) {
    const glm::vec3 now = transform().position();
    transform().SetPosition({now.x + engine::Random::Range(-1.0f, 1.0f) * magnitude,
                             now.y + engine::Random::Range(-1.0f, 1.0f) * magnitude, rest.z});
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  transform().SetPosition(rest);
}

}  // namespace game
