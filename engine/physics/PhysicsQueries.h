#pragma once
// Rays and overlap spheres against the colliders as they stand: the broad phase names the candidates,
// each collider's own shape answers exactly.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <cstdint>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

class PhysicsQueries {
 public:
  explicit PhysicsQueries(btBroadphaseInterface& broadphase) : broadphase_(broadphase) {}

  // Hits along the ray, nearest first, one per collider; only the nearest unless `all`.
  void Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t mask,
           QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out);
  // Colliders whose shape overlaps the sphere, in creation order; only the first found when `firstOnly`.
  void Overlap(const glm::vec3& center, float radius, int32_t mask, QueryTriggerInteraction triggers,
               std::vector<Collider*>& out, bool firstOnly);

 private:
  template <class F>
  void VisitAlong(const glm::vec3& from, const glm::vec3& to, F&& visit);

  btBroadphaseInterface& broadphase_;
  struct Found {
    PhysicsBody* body;
    float t;
  };
  // Kept between queries, so that a warm world queries without allocating.
  std::vector<Found> found_;
  std::vector<PhysicsBody*> candidates_, hits_;
};

}  // namespace engine
