/*
 * Stores requested moves for BodySync to pick up, writes direct pose changes straight to the
 * transform, and reports enabling, disabling and destruction to the current world's PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/kernel/World.h"

namespace engine {

ENGINE_REGISTER(Rigidbody, Component, "Rigidbody")

void Rigidbody::MovePosition(const glm::vec3& position) {
  pendingPosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  // Normalised because a quaternion that has drifted from unit length would no longer be a pure
  // rotation.
  pendingRotation_ = glm::normalize(rotation);
}

void Rigidbody::SetPosition(const glm::vec3& position) {
  transform().SetPosition(position);
  World::Current().GetSystem<PhysicsWorld>().Teleported(object());
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  transform().SetRotation(rotation);
}

void Rigidbody::OnEnable() {
  World::Current().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
  World::Current().GetSystem<PhysicsWorld>().RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  World::Current().GetSystem<PhysicsWorld>().BodyGone(*this);
}

}  // namespace engine
