#pragma once
// The collision world of a World: every enabled collider of an active object, the rigid bodies, the layer
// matrix, and the fixed-step work (move bodies, find touching pairs, deliver contact and trigger events).
// Game code uses Physics, colliders and Rigidbody; this class is their back end.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/kernel/World.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsSettings;

class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void OnPhysicsStep(float fixedDeltaTime) override;

  // ---- colliders and bodies (called from their enable and disable steps) ----
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyGone(Rigidbody& body);
  // The object moved somewhere new on purpose: its colliders start the next step there without a sweep.
  void Teleported(Object& object);

  // ---- queries ----
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               int32_t layerMask, QueryTriggerInteraction triggers);
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
  void OverlapSphere(const glm::vec3& center, float radius, int32_t layerMask,
                     QueryTriggerInteraction triggers, std::vector<Collider*>& out);
  bool CheckSphere(const glm::vec3& center, float radius, int32_t layerMask,
                   QueryTriggerInteraction triggers);
  void SyncTransforms();

  // ---- settings ----
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Replaces the matrix, names and gravity with those of `settings`.
  void Apply(const PhysicsSettings& settings);
  int NameToLayer(const std::string& name) const;
  std::string LayerToName(int layer) const;
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }

  size_t colliderCount() const;
  // How many colliders the last step or query brought up to date (for tests of the change tracking).
  size_t lastSyncUpdates() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
