#pragma once
// Queries of the collision world and its settings. Queries see colliders as they stand at the first query of
// each frame (and of each fixed step); layer masks are 32-bit sets (bit n is layer n).
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

class Physics {
 public:
  static constexpr int32_t AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // The nearest hit along the ray. Triggers are skipped unless asked for; a collider that contains the origin
  // is never hit. A zero direction hits nothing.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                      int32_t layerMask = AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every hit along the ray, nearest first (one per collider).
  static std::vector<RaycastHit> RaycastAll(
      const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
      int32_t layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider whose shape overlaps the sphere, once each, in the order the colliders were created.
  // Triggers are included unless told otherwise.
  static std::vector<Collider*> OverlapSphere(
      const glm::vec3& center, float radius, int32_t layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Fills `out` (cleared first) and answers its size; for callers that query every frame.
  static size_t OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                      int32_t layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool CheckSphere(const glm::vec3& center, float radius, int32_t layerMask = AllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // The layer collision matrix: layers that ignore each other neither report contacts and triggers nor stop
  // dynamic bodies. Everything collides unless content or code says otherwise.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);

  // Brings the collision world up to date with every transform now (queries do it once per frame on their
  // own).
  static void SyncTransforms();
};

}  // namespace engine
