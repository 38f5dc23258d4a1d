#pragma once
// A run-time obstacle: while enabled with carving on, its box or upright cylinder is cut out of every
// navigation surface, so doors and moving props open and close passages. Agents whose path crosses a cut
// that changed look for a new path. Without carving it has no effect on paths.
#include <glm/glm.hpp>

#include "engine/nav/NavCarver.h"
#include "engine/object/Component.h"

namespace engine {

enum class NavMeshObstacleShape { Cylinder, Box };

class NavMeshObstacle : public Component, public NavCarver {
  ENGINE_TYPE(NavMeshObstacle)
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  glm::vec3 center{0.0f};  // in the object's space; the middle of the box or the cylinder
  glm::vec3 size{1.0f};    // box
  float radius = 0.5f;     // cylinder
  float height = 2.0f;     // cylinder
  bool carving = true;
  float carvingMoveThreshold = 0.1f;  // metres the shape may drift before it is cut again

  bool CurrentCarve(NavCarveShape& out) const override;
  float CarveMoveThreshold() const override { return carvingMoveThreshold; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldsBuilder<NavMeshObstacle>& b) {
    b.Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("carving", &NavMeshObstacle::carving)
        .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
  }
};

}  // namespace engine

// "Capsule" is accepted for the upright cylinder: the cut of a capsule standing up is the same.
ENGINE_ENUM_NAMES(engine::NavMeshObstacleShape, {"Cylinder", engine::NavMeshObstacleShape::Cylinder},
                  {"Box", engine::NavMeshObstacleShape::Box},
                  {"Capsule", engine::NavMeshObstacleShape::Cylinder})
