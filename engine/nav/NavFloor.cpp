/*
 * Registers the floor component and turns its local box into four world-space corners of the top
 * face.
 */
#include "engine/nav/NavFloor.h"

namespace engine {

ENGINE_REGISTER(NavFloor, Component, "NavFloor")

std::array<glm::vec3, 4> NavFloor::TopCorners() const {
  const glm::vec3 h = size * 0.5f;
  const Transform& t = transform();
  // Neighbouring corners differ on one axis only, so the four trace the outline without crossing.
  return {t.TransformPoint(center + glm::vec3(-h.x, h.y, -h.z)),
          t.TransformPoint(center + glm::vec3(h.x, h.y, -h.z)),
          t.TransformPoint(center + glm::vec3(h.x, h.y, h.z)),
          t.TransformPoint(center + glm::vec3(-h.x, h.y, h.z))};
}

}  // namespace engine
