/*
 * Recomputes local x from the clock on each update, leaving y and z as they were.
 */
#include "flow/WaveMovement.h"

#include <cmath>

#include "engine/kernel/Time.h"

namespace game {

ENGINE_REGISTER(WaveMovement, engine::Component, "WaveMovement")

void WaveMovement::OnUpdate() {
  glm::vec3 local = transform().localPosition();
  local.x = amplitude * std::sin(engine::Time::time() * frequency + phase);
  transform().SetLocalPosition(local);
}

}  // namespace game
