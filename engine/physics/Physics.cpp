/*
 * A static front for physics queries and settings, which holds no state of its own. Each Physics
 * call goes through Backend to the PhysicsWorld of whichever world is current at that moment.
 * Queries that return a vector let the backend fill a local one and hand it over.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call rather than kept, so that a change of the current world takes effect at
// once.
PhysicsWorld& Backend() {
  return World::Current().GetSystem<PhysicsWorld>();
}
}  // namespace

// Null when nothing was hit. The collider is a plain pointer, so a hit kept after its collider is
// destroyed must not be asked.
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
  return Backend().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
  // The backend needs somewhere to write the hit; this caller wants only the yes or no.
  RaycastHit hit;
  return Backend().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Backend().RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> out;
  Backend().OverlapSphere(center, radius, layerMask, triggers, out);
  return out;
}

size_t Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                      int32_t layerMask, QueryTriggerInteraction triggers) {
  // The backend clears the caller's vector but its capacity stays, so repeated queries stop
  // allocating once it has grown enough.
  Backend().OverlapSphere(center, radius, layerMask, triggers, out);
  return out.size();
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int32_t layerMask,
                          QueryTriggerInteraction triggers) {
  return Backend().CheckSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Backend().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Backend().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() {
  return Backend().gravity();
}
void Physics::SetGravity(const glm::vec3& g) {
  Backend().SetGravity(g);
}
// Needed when a transform moves after the frame's first query and a later query in the same frame
// must see the move.
void Physics::SyncTransforms() {
  Backend().SyncTransforms();
}

}  // namespace engine
