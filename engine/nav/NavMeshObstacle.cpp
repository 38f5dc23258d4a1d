/*
 * Works out, afresh on each call, the world-space box or upright cylinder to cut from the
 * navigation surfaces, and signs the obstacle up as a carver on enabling.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavSystem.h"

namespace engine {

ENGINE_REGISTER(NavMeshObstacle, Component, "NavMeshObstacle")

bool NavMeshObstacle::CurrentCarve(NavCarveShape& out) const {
  if (!carving) return false;
  const Transform& t = transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  out = NavCarveShape{};
  if (shape == NavMeshObstacleShape::Box) {
    const glm::vec3 forward = t.forward();
    out.box = true;
    out.center = t.TransformPoint(center);
    out.halfExtents = glm::abs(size) * 0.5f * scale;
    // Only the heading is kept, so a tilted box is cut upright; forward (1, 0, 0) gives a yaw of
    // pi/2.
    out.yawRadians = std::atan2(forward.x, forward.z);
  } else {
    out.box = false;
    out.radius = std::abs(radius) * std::max(scale.x, scale.z);
    out.height = std::abs(height) * scale.y;
    // For a cylinder this is the base, not the middle: a middle at y 1 with height 2 gives y 0.
    out.center = t.TransformPoint(center) - glm::vec3(0.0f, out.height * 0.5f, 0.0f);
  }
  return true;
}

void NavMeshObstacle::OnEnable() {
  NavSystem::Get().AddCarver(*this, *this);
}

void NavMeshObstacle::OnDisable() {
  if (World::Exists()) NavSystem::Get().RemoveCarver(*this);
}

}  // namespace engine
