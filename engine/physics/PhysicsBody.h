#pragma once
// One collider as the collision world holds it: its shape in world space, the collision library's object
// for it, and what the fixed step needs to know about its motion. Private to engine/physics: only the
// folder's own .cpp files include this header (it brings in the collision library).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <variant>

#include "engine/physics/ShapeGeometry.h"

namespace engine {

class Collider;
class Rigidbody;

inline btVector3 ToBullet(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 FromBullet(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}

// The library's shape, stored in place so that a collider changing size (a zone tweened from nothing)
// costs no allocation.
using BulletShape =
    std::variant<std::monostate, btSphereShape, btCapsuleShape, btCapsuleShapeX, btCapsuleShapeZ, btBoxShape>;

struct PhysicsBody {
  // Shapes closer than this count as touching: a body resting on the floor is held a little above it.
  static constexpr float kTouchDistance = 0.002f;
  // Sweeps cover real flights only: a jump longer than this in one step is a move to a new place.
  static constexpr float kMaxSweep = 10.0f;

  Collider* collider = nullptr;
  uint64_t serial = 0;  // the collider's creation serial: pair keys and every stable order use it
  btCollisionObject object;
  BulletShape shape;
  ShapeGeometry geom;
  Rigidbody* rb = nullptr;  // attached body, if any
  int layer = 0;
  bool trigger = false;
  bool detect = true;
  bool teleported = false;
  // The broad phase holds the whole way the body came this step, not only where it ended.
  bool sweptBounds = false;
  glm::vec3 stepCenter{0.0f}, prevStepCenter{0.0f}, velocity{0.0f};
  size_t index = 0;  // in BodySync's list

  // Builds the library's shape for `geom` in place and hands it to the collision object.
  void MakeShape();
  bool IsRound() const { return geom.kind != ShapeKind::Box; }
  // A solid sphere that moved further than its radius since the last step, but not so far that it was
  // put somewhere new: it is swept along its way, so that it cannot jump over a thin target.
  bool IsFastSphere() const;
  glm::vec3 StepTravel() const { return stepCenter - prevStepCenter; }
};

inline PhysicsBody* BodyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}
inline PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
  return p ? BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

}  // namespace engine
