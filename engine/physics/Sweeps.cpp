/*
 * Moves dynamic bodies through the world and finds what they run into on the way, so that a fast
 * body does not pass through a solid collider between steps. For each body the velocity is
 * integrated, its solid parts are swept along the same travel, and the earliest hit decides how
 * far the whole body goes. BodySync supplies the bodies and is told of the new poses, while
 * contacts go to the PairTracker. SweepSphere is a separate exact test for a collider's travel
 * over the step.
 */
#include "engine/physics/Sweeps.h"

#include <cmath>

#include "engine/physics/BodySync.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A body resting on the floor is held this far above it.
constexpr float kRestGap = 0.001f;

bool Usable(const PhysicsBody& b) {
  return b.detect && !b.collider->isDestroying();
}

}  // namespace

bool Sweeps::SweepSphere(const PhysicsBody& mover, const PhysicsBody& other, SweepHit& hit) {
  const glm::vec3 delta = mover.StepTravel();
  const float len = glm::length(delta);
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(len > 0.0f)) return false;
  const glm::vec3 dir = delta / len, from = mover.prevStepCenter;
  float t = 0.0f;
  // A sphere sweeping past a shape equals a ray against that shape grown by the sphere's radius.
  // Only the mover's centre and radius count, so it has to be a sphere, and the other collider is
  // taken where it now stands.
  if (!other.geom.Raycast(from, dir, len, mover.geom.radius, t)) return false;
  const glm::vec3 at = from + dir * t;
  hit.fraction = t / len;
  hit.point = other.geom.ClosestPoint(at);
  const glm::vec3 n = at - hit.point;
  // A centre that starts inside the other shape is its own closest point and leaves no direction,
  // so the normal points back along the travel.
  hit.normal = glm::length(n) > 1e-9f ? glm::normalize(n) : -dir;
  return true;
}

bool Sweeps::FirstHit(PhysicsBody& part, const glm::vec3& delta, PhysicsBody*& other, SweepHit& hit) {
  struct Callback : btCollisionWorld::ConvexResultCallback {
    PhysicsBody* part;
    const CollisionFilter* filter;
    PhysicsBody* best = nullptr;
    SweepHit hit;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const PhysicsBody* b = BodyOf(proxy);
      // Triggers do not block, and colliders of the same body must not stop one another.
      return b && b != part && !b->trigger && Usable(*b) && b->rb != part->rb &&
             !filter->Ignores(part->layer, b->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      PhysicsBody* b = BodyOf(r.m_hitCollisionObject);
      const float f = static_cast<float>(r.m_hitFraction);
      // Every hit along the way is looked at, so that the nearest wins whatever order they come in, and
      // the older collider among equals.
      if (!best || f < hit.fraction || (f == hit.fraction && b->serial < best->serial)) {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        best = b;
        hit = SweepHit{f, FromBullet(r.m_hitPointLocal), FromBullet(n)};
      }
      // The limit is returned unlowered, since Bullet drops hits beyond it and the choice above
      // needs to see them.
      return m_closestHitFraction;
    }
  } cb;
  cb.part = &part;
  cb.filter = &filter_;
  const btQuaternion q = ToBullet(part.geom.rotation);
  const btTransform from(q, ToBullet(part.geom.center)), to(q, ToBullet(part.geom.center + delta));
  world_.convexSweepTest(static_cast<const btConvexShape*>(part.object.getCollisionShape()), from, to, cb,
                         0.0f);
  other = cb.best;
  hit = cb.hit;
  return cb.best != nullptr;
}

void Sweeps::MoveDynamic(Rigidbody& rb, float dt, const glm::vec3& gravity) {
  // Gravity is added before the travel is worked out: from rest, -9.81 over 0.02 s gives -0.1962
  // units per second and a fall of 0.003924 units in this step.
  if (rb.useGravity) rb.velocity += gravity * dt;
  const glm::vec3 delta = rb.velocity * dt;
  if (glm::dot(delta, delta) <= 0.0f) return;
  parts_.clear();
  for (auto& b : sync_.bodies())
    if (b->rb == &rb && !b->trigger && !b->collider->isDestroying()) parts_.push_back(b.get());
  SweepHit stop;
  PhysicsBody* stopPart = nullptr;
  PhysicsBody* stopOther = nullptr;
  for (PhysicsBody* part : parts_) {
    SweepHit hit;
    PhysicsBody* other = nullptr;
    // Starting from 1, a hit at the very end of the travel does not stop the body. The strict
    // comparison keeps the earlier part on a tie.
    if (FirstHit(*part, delta, other, hit) && hit.fraction < (stopPart ? stop.fraction : 1.0f)) {
      stop = hit;
      stopPart = part;
      stopOther = other;
    }
  }
  const float length = glm::length(delta);
  // A travel of 0.5 hit at fraction 0.4 ends at 0.2 - 0.001 = 0.199. A hit closer than the gap
  // gives 0 rather than a step backwards.
  const float travel = stopPart ? std::max(0.0f, stop.fraction * length - kRestGap) : length;
  Transform& t = rb.transform();
  t.SetPosition(t.position() + delta * (travel / length));
  if (stopPart) {
    glm::vec3 n = stop.normal;
    if (glm::dot(n, delta) > 0.0f) n = -n;
    const float into = glm::dot(rb.velocity, n);
    // Only the part of the velocity going into the surface is removed: (3,-2,0) on a floor with
    // normal (0,1,0) becomes (3,0,0), so the body slides on in the next step.
    if (into < 0.0f) rb.velocity -= into * n;
    // Recorded from the sweep because the body is halted just short of the surface.
    if (filter_.Kind(*stopPart, *stopOther) == PairKind::Contact)
      pairs_.Record(*stopPart, *stopOther, PairKind::Contact, stop.point, n, stop.fraction);
  }
  // Brought up to date at once, so that bodies moved later in this step sweep against the new
  // place.
  for (PhysicsBody* part : parts_) sync_.Resync(*part);
}

void Sweeps::MoveDynamicBodies(float dt, const glm::vec3& gravity) {
  const auto& bodies = sync_.rigidbodies();
  for (size_t i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isKinematic) MoveDynamic(*bodies[i], dt, gravity);
}

}  // namespace engine
