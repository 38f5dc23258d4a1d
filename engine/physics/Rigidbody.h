#pragma once
// A body that moves the colliders of its object and its children. Kinematic by default: it goes where the
// game puts it (MovePosition, MoveRotation, or its transform), and its movement is what lets its colliders
// report contacts. Made dynamic (isKinematic false) it falls under gravity and stops on solid colliders;
// there are no forces, impulses or rotations from collisions.
#include <optional>

#include "engine/object/Component.h"

namespace engine {

class Rigidbody : public Component {
  ENGINE_TYPE(Rigidbody)
 public:
  bool isKinematic = true;
  bool useGravity = true;
  // Off: the body's colliders take part in neither events nor queries.
  bool detectCollisions = true;
  float mass = 1.0f;
  glm::vec3 velocity{0.0f};  // integrated for dynamic bodies; kinematic bodies ignore it

  static void Reflect(FieldsBuilder<Rigidbody>& b) {
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("detectCollisions", &Rigidbody::detectCollisions);
    b.Field("mass", &Rigidbody::mass);
    b.Field("velocity", &Rigidbody::velocity);
  }

  // Moves the body at the next physics step (at once when called inside one, as from OnFixedUpdate);
  // the latest call before the step wins.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // Direct reads and writes of the object's world pose (a teleport: no sweep from the old place).
  glm::vec3 position() const { return transform().position(); }
  glm::quat rotation() const { return transform().rotation(); }
  void SetPosition(const glm::vec3& position);
  void SetRotation(const glm::quat& rotation);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class BodySync;
  std::optional<glm::vec3> pendingPosition_;
  std::optional<glm::quat> pendingRotation_;
  bool registered_ = false;
};

}  // namespace engine
