#pragma once
// Queries over the active navigation surfaces (see NavMeshSurface). Area masks: bit i lets area i through;
// surfaces built here have one area, 0 ("walkable"), so AllAreas and 1 ("the first area") both find it.
#include <limits>

#include <glm/glm.hpp>

#include "engine/nav/NavMeshPath.h"

namespace engine {

struct NavMeshHit {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // The walkable point nearest `sourcePosition`, no farther than `maxDistance`.
  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask);
  // A path between two points, each taken to the surface within a few metres. True when a complete or a
  // partial path was found.
  static bool CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition, int areaMask,
                            NavMeshPath& path);
  static bool CalculatePath(const glm::vec3& sourcePosition, const glm::vec3& targetPosition,
                            NavMeshPath& path) {
    return CalculatePath(sourcePosition, targetPosition, AllAreas, path);
  }
};

}  // namespace engine
