#pragma once
// The world-space shape of a collider after its object's pose and scale are applied: a sphere, a capsule
// (a segment swept by a radius) or an oriented box. Queries use it for exact overlap and containment tests,
// and the collision world is rebuilt from it only when it changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind { Sphere, Capsule, Box };

struct ShapeGeometry {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 center{0.0f};          // world centre
  glm::quat rotation{1, 0, 0, 0};  // world rotation of the object
  float radius = 0.0f;             // sphere and capsule
  float halfSegment = 0.0f;        // capsule: half the distance between the two cap centres
  int axis = 1;                    // capsule: 0 X, 1 Y, 2 Z in the object's frame
  glm::vec3 halfExtents{0.0f};     // box

  // Smallest sizes the collision world accepts; a trigger tweened from scale 0 stays a tiny point.
  static constexpr float MinSize = 1e-4f;

  // Builds from the collider's local description and the object's world pose.
  static ShapeGeometry MakeSphere(const glm::vec3& localCenter, float radius, const glm::vec3& position,
                                  const glm::quat& rotation, const glm::vec3& scale);
  static ShapeGeometry MakeCapsule(const glm::vec3& localCenter, float radius, float height, int axis,
                                   const glm::vec3& position, const glm::quat& rotation,
                                   const glm::vec3& scale);
  static ShapeGeometry MakeBox(const glm::vec3& localCenter, const glm::vec3& size, const glm::vec3& position,
                               const glm::quat& rotation, const glm::vec3& scale);

  Bounds WorldBounds() const;
  // Distance from `p` to the shape's surface; 0 on or inside it.
  float DistanceTo(const glm::vec3& p) const;
  // Strictly inside (a point on the surface is outside).
  bool Contains(const glm::vec3& p) const;
  // The nearest point of the shape to `p` (p itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
  // Where a ray (unit direction) first meets the shape grown by `inflate` (a sphere of that radius swept
  // along the ray), within [0, maxDistance]. A start inside answers 0.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float inflate,
               float& distance) const;
  // The outward normal of the surface at (or nearest to) `p`.
  glm::vec3 SurfaceNormal(const glm::vec3& p) const;
  // The capsule's two cap centres.
  void Segment(glm::vec3& a, glm::vec3& b) const;

  friend bool operator==(const ShapeGeometry&, const ShapeGeometry&) = default;
};

}  // namespace engine
