/*
 * Builds the collision library's shape from geom and decides whether a sphere travelled far enough
 * in the step to be swept.
 */
#include "engine/physics/PhysicsBody.h"

namespace engine {

void PhysicsBody::MakeShape() {
  btConvexShape* made = nullptr;
  switch (geom.kind) {
    case ShapeKind::Sphere:
      made = &shape.emplace<btSphereShape>(geom.radius);
      break;
    case ShapeKind::Capsule: {
      // The library wants the distance between the cap centres, without the caps: a halfSegment of
      // 0.5 gives 1.
      const float h = geom.halfSegment * 2.0f;
      if (geom.axis == 0)
        made = &shape.emplace<btCapsuleShapeX>(geom.radius, h);
      else if (geom.axis == 2)
        made = &shape.emplace<btCapsuleShapeZ>(geom.radius, h);
      else
        made = &shape.emplace<btCapsuleShape>(geom.radius, h);
      break;
    }
    case ShapeKind::Box:
      made = &shape.emplace<btBoxShape>(ToBullet(geom.halfExtents));
      break;
  }
  object.setCollisionShape(made);
}

bool PhysicsBody::IsFastSphere() const {
  if (geom.kind != ShapeKind::Sphere || trigger || !detect) return false;
  const glm::vec3 d = StepTravel();
  const float len2 = glm::dot(d, d);
  // Squared lengths spare a square root. With radius 0.5, a travel of 0.6 is swept, while 0.4 or
  // 12 is not.
  return len2 > geom.radius * geom.radius && len2 <= kMaxSweep * kMaxSweep;
}

}  // namespace engine
