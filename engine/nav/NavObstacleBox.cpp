/*
 * Supplies the box either as eight world-space corners, which the surface build turns into a
 * prism, or, with carving on, as a shape to cut at run time.
 */
#include "engine/nav/NavObstacleBox.h"

#include <cmath>

#include "engine/nav/NavSystem.h"

namespace engine {

ENGINE_REGISTER(NavObstacleBox, Component, "NavObstacleBox")

std::array<glm::vec3, 8> NavObstacleBox::Corners() const {
  // Bits 1, 2 and 4 of the index choose the side on x, y and z: corner 5 lies at +x, -y, +z.
  const glm::vec3 h = size * 0.5f;
  const Transform& t = transform();
  std::array<glm::vec3, 8> out;
  for (int i = 0; i < 8; ++i)
    out[static_cast<size_t>(i)] =
        t.TransformPoint(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  return out;
}

bool NavObstacleBox::CurrentCarve(NavCarveShape& shape) const {
  if (!carving) return false;
  const Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const glm::vec3 forward = t.forward();
  shape.box = true;
  shape.center = t.TransformPoint(center);
  shape.halfExtents = glm::abs(size) * 0.5f * scale;
  // Heading only: a tilt is lost in the carved shape, whereas Corners keeps it.
  shape.yawRadians = std::atan2(forward.x, forward.z);
  return true;
}

void NavObstacleBox::OnEnable() {
  NavSystem::Get().AddCarver(*this, *this);
}

void NavObstacleBox::OnDisable() {
  if (World::Exists()) NavSystem::Get().RemoveCarver(*this);
}

}  // namespace engine
