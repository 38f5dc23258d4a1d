#pragma once
// What a component learns when a solid collider of its object starts touching another one.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Object;

struct Contact {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the collider of the receiving object
  glm::vec3 point{0.0f};             // the first contact point, in world space
  glm::vec3 normal{0.0f};            // unit normal pointing from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};  // the other collider's velocity minus this one's

  Object& otherObject() const;
};

}  // namespace engine
