#pragma once
// A box that agents walk around. Without carving it is part of the surface's build (a wall, a prop) and
// moving it needs a rebuild; with carving it is cut out at run time, like a NavMeshObstacle, and follows
// its object.
#include <array>

#include <glm/glm.hpp>

#include "engine/nav/NavCarver.h"
#include "engine/object/Component.h"

namespace engine {

class NavObstacleBox : public Component, public NavCarver {
  ENGINE_TYPE(NavObstacleBox)
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  bool carving = false;

  // The eight corners in world space.
  std::array<glm::vec3, 8> Corners() const;

  bool CurrentCarve(NavCarveShape& shape) const override;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldsBuilder<NavObstacleBox>& b) {
    b.Field("center", &NavObstacleBox::center)
        .Field("size", &NavObstacleBox::size)
        .Field("carving", &NavObstacleBox::carving);
  }
};

}  // namespace engine
