#include "engine/physics/Collider.h"

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/kernel/World.h"

namespace engine {

ENGINE_REGISTER(Collider, Component, "Collider")

Object& Contact::otherObject() const {
  return collider->object();
}

Collider::~Collider() {
  // Teardown always disables first; this only guards a collider freed some other way.
  if (body_ && World::Exists()) World::Current().GetSystem<PhysicsWorld>().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return object().GetComponentInParent<Rigidbody>(true);
}

void Collider::OnEnable() {
  World::Current().GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  World::Current().GetSystem<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
