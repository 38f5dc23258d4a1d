/*
 * Mirrors colliders into Bullet as kinematic objects, so poses flow from the transforms into the
 * collision world. Within a step ApplyPendingMoves has to run before SyncAll, which reads the
 * transforms those moves change. A collider's body_, the body's index and its place in bodies_
 * describe the same link, and Add and Remove keep them matched.
 */
#include "engine/physics/BodySync.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/kernel/World.h"

namespace engine {

namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Usable(const ShapeGeometry& g) {
  return Finite(g.center) && Finite(g.halfExtents) && std::isfinite(g.radius);
}

// Center and rotation are left out because they go into the object's transform; a collider that
// only moved keeps its Bullet shape.
bool SameDimensions(const ShapeGeometry& a, const ShapeGeometry& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis &&
         a.halfExtents == b.halfExtents;
}

btTransform PoseOf(const ShapeGeometry& g) {
  return btTransform(ToBullet(g.rotation), ToBullet(g.center));
}

}  // namespace

// The world holds plain pointers to these objects, so they must leave it before bodies_ frees
// them.
BodySync::~BodySync() {
  // Colliders leave on their disable step, long before the world's systems go; this is only tidiness.
  for (auto& b : bodies_) world_.removeCollisionObject(&b->object);
}

// ---------------------------------------------------------------- membership

Rigidbody* BodySync::FindRigidbody(const Collider& c, const Rigidbody* exclude) const {
  // Starts at the collider's own object, so the nearest body wins. The exclude argument skips a
  // body that is going away but may still be in its object's component list.
  for (const Object* o = &c.object(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb != exclude && !rb->isDestroying())
        return rb;
  return nullptr;
}

void BodySync::ReadFlags(PhysicsBody& b) {
  // CollisionFilter uses the layer as an array index and a shift count, so it must lie in 0 to 31;
  // layer 40 becomes 31.
  b.layer = std::clamp(b.collider->layer(), 0, 31);
  b.trigger = b.collider->isTrigger;
  b.detect = !b.rb || b.rb->detectCollisions;
  b.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                             (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
}

// Removal drops the object's broad-phase proxy and its pairs, and adding makes a new one, so the
// filter is asked again. The new proxy starts with Bullet's own box, hence the SetBounds
// afterwards.
void BodySync::Readd(PhysicsBody& b) {
  world_.removeCollisionObject(&b.object);
  world_.addCollisionObject(&b.object);
  SetBounds(b);
}

void BodySync::ReaddAll() {
  for (auto& b : bodies_) Readd(*b);
}

void BodySync::Add(Collider& c) {
  if (c.body_ || c.isDestroying()) return;
  auto body = std::make_unique<PhysicsBody>();
  PhysicsBody& b = *body;
  b.collider = &c;
  b.serial = c.creationSerial();
  b.rb = FindRigidbody(c, nullptr);
  b.geom = c.Geometry();
  // There is no earlier geometry to fall back on yet, so a point-sized sphere stands in until
  // SyncBody reads a usable shape.
  if (!Usable(b.geom))
    b.geom = ShapeGeometry::MakeSphere(glm::vec3(0.0f), 0.0f, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                       glm::vec3(1.0f));
  b.MakeShape();
  b.object.setWorldTransform(PoseOf(b.geom));
  b.object.setUserPointer(&b);
  // Bullet skips pairs in which neither object is active, so none may fall asleep.
  b.object.setActivationState(DISABLE_DEACTIVATION);
  ReadFlags(b);
  // Equal centers make the first step measure travel from here rather than from the origin.
  b.stepCenter = b.prevStepCenter = b.geom.center;
  b.index = bodies_.size();
  c.body_ = &b;
  bodies_.push_back(std::move(body));
  // Comes after the flags, rb and user pointer are set, since the broad phase may consult the
  // filter during the add.
  world_.addCollisionObject(&b.object);
  SetBounds(b);
}

void BodySync::Remove(Collider& c) {
  PhysicsBody* b = c.body_;
  if (!b) return;
  c.body_ = nullptr;
  world_.removeCollisionObject(&b->object);
  // Must run while the body still exists; pop_back below frees it.
  pairs_.Forget(*b);
  const size_t i = b->index;
  // Fills the gap with the last body to avoid shifting the rest. Removing index 1 of 5 moves body
  // 4 into slot 1 and sets its index to 1.
  if (i + 1 != bodies_.size()) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
}

void BodySync::RefreshAttachments(Object& root, const Rigidbody* exclude) {
  for (auto& bp : bodies_) {
    PhysicsBody& b = *bp;
    Object& o = b.collider->object();
    if (&o != &root && !o.IsChildOf(&root)) continue;
    Rigidbody* rb = FindRigidbody(*b.collider, exclude);
    if (rb == b.rb) continue;
    b.rb = rb;
    ReadFlags(b);
    // Whether a pair counts depends on rb, so pairs chosen under the old body have to be picked
    // again.
    Readd(b);
  }
}

void BodySync::AddBody(Rigidbody& body) {
  if (!body.registered_) {
    body.registered_ = true;
    // Sorted insertion makes the order independent of when bodies were enabled: serial 5 goes
    // between 3 and 9.
    auto at = std::lower_bound(
        rigidbodies_.begin(), rigidbodies_.end(), &body,
        [](const Rigidbody* x, const Rigidbody* y) { return x->creationSerial() < y->creationSerial(); });
    rigidbodies_.insert(at, &body);
  }
  RefreshAttachments(body.object(), nullptr);
}

// Only leaves the list; colliders keep their rb. BodyGone is the call that also attaches them to
// another body or none.
void BodySync::RemoveBody(Rigidbody& body) {
  if (!body.registered_) return;
  body.registered_ = false;
  std::erase(rigidbodies_, &body);
}

void BodySync::BodyGone(Rigidbody& body) {
  RemoveBody(body);
  RefreshAttachments(body.object(), &body);
}

void BodySync::Teleported(Object& object) {
  for (auto& b : bodies_) {
    Object& o = b->collider->object();
    if (&o == &object || o.IsChildOf(&object)) b->teleported = true;
  }
}

// ---------------------------------------------------------------- bringing the world up to date

void BodySync::ApplyPendingMoves() {
  for (Rigidbody* rb : rigidbodies_) {
    if (rb->pendingPosition_) rb->transform().SetPosition(*rb->pendingPosition_);
    if (rb->pendingRotation_) rb->transform().SetRotation(*rb->pendingRotation_);
    rb->pendingPosition_.reset();
    rb->pendingRotation_.reset();
  }
}

void BodySync::SetBounds(PhysicsBody& b) {
  const Bounds bounds = b.geom.WorldBounds();
  glm::vec3 lo = bounds.min(), hi = bounds.max();
  // A sphere of radius 0.5 that went from x = 0 to x = 10 gets a box from -0.5 to 10.5, before the
  // margin.
  if (b.sweptBounds) {
    const glm::vec3 r(b.geom.radius);
    lo = glm::min(lo, b.prevStepCenter - r);
    hi = glm::max(hi, b.prevStepCenter + r);
  }
  const glm::vec3 margin(PhysicsBody::kTouchDistance);
  world_.getBroadphase()->setAabb(b.object.getBroadphaseHandle(), ToBullet(lo - margin),
                                  ToBullet(hi + margin), world_.getDispatcher());
}

// Returns true when the collider's shape or pose changed.
bool BodySync::SyncBody(PhysicsBody& b) {
  bool readd = false;
  const int layer = std::clamp(b.collider->layer(), 0, 31);
  const bool detect = !b.rb || b.rb->detectCollisions;
  if (layer != b.layer || b.collider->isTrigger != b.trigger || detect != b.detect) {
    ReadFlags(b);
    readd = true;
  }
  ShapeGeometry g = b.collider->Geometry();
  // A broken pose (a division by zero upstream) must not poison the tree: the collider stays where it was.
  if (!Usable(g)) g = b.geom;
  const bool changed = !(g == b.geom);
  if (changed) {
    const bool reshape = !SameDimensions(g, b.geom);
    b.geom = g;
    if (reshape) b.MakeShape();
    b.object.setWorldTransform(PoseOf(g));
  }
  // Done after the pose update, so the object re-enters the broad phase where it now stands.
  if (readd) Readd(b);
  return changed;
}

void BodySync::SyncAll(bool step) {
  size_t updates = 0;
  for (size_t i = 0; i < bodies_.size();) {
    PhysicsBody& b = *bodies_[i];
    if (b.collider->isDestroying()) {
      Remove(*b.collider);  // swaps another body into slot i
      continue;
    }
    const bool changed = SyncBody(b);
    if (changed) ++updates;
    if (step) {
      // A teleport counts as no travel: a jump from x = 0 to x = 100 starts the step at 100, so
      // nothing in between is swept.
      b.prevStepCenter = b.teleported ? b.geom.center : b.stepCenter;
      b.stepCenter = b.geom.center;
      b.teleported = false;
      const bool swept = b.IsFastSphere();
      // The old sweptBounds matters too: a sphere that has stopped needs one more update to shrink
      // its stretched box.
      if (changed || swept || b.sweptBounds) {
        b.sweptBounds = swept;
        SetBounds(b);
      }
    } else if (changed) {
      b.sweptBounds = false;
      SetBounds(b);
    }
    ++i;
  }
  lastUpdates_ = updates;
}

void BodySync::SyncForQuery(uint64_t stepCounter) {
  const auto& t = World::Current().time();
  // All three values must match to skip the work, so entering or leaving a fixed step within one
  // frame syncs again.
  if (syncFrame_ == t.frameCount && syncStep_ == stepCounter && syncInStep_ == t.inFixedStep) return;
  syncFrame_ = t.frameCount;
  syncStep_ = stepCounter;
  syncInStep_ = t.inFixedStep;
  SyncAll(false);
}

void BodySync::Resync(PhysicsBody& b) {
  SyncBody(b);
  // prevStepCenter stays untouched, so a sweep still covers the way from the step's start.
  b.stepCenter = b.geom.center;
  b.sweptBounds = b.IsFastSphere();
  SetBounds(b);
}

}  // namespace engine
