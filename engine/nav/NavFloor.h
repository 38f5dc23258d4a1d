#pragma once
// A walkable floor for the navigation surfaces above it in the hierarchy: a box in its object's space,
// whose top face is walked on (a slab, a ramp when the object is tilted).
#include <array>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

class NavFloor : public Component {
  ENGINE_TYPE(NavFloor)
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{10.0f, 0.1f, 10.0f};

  // The top face's corners in world space, in order around the face.
  std::array<glm::vec3, 4> TopCorners() const;

  static void Reflect(FieldsBuilder<NavFloor>& b) {
    b.Field("center", &NavFloor::center).Field("size", &NavFloor::size);
  }
};

}  // namespace engine
