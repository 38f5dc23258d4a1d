#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/kernel/Resources.h"

namespace engine {

namespace {

// Shapes closer than this count as touching: the collision library keeps points a little apart, and a body
// resting on the floor is held this far above it.
constexpr float kTouchDistance = 0.002f;
constexpr float kRestGap = 0.001f;
// An unlimited ray is this long; rooms are far smaller, and a finite length keeps the hit fraction precise.
constexpr float kUnlimitedRay = 1000.0f;
// Sweeps cover real flights only: a jump longer than this in one step is a move to a new place, not a flight.
constexpr float kMaxSweep = 10.0f;

btVector3 V(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
glm::vec3 G(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
btQuaternion Q(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

bool SameDimensions(const ShapeGeometry& a, const ShapeGeometry& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis &&
         a.halfExtents == b.halfExtents;
}

std::unique_ptr<btConvexShape> MakeShape(const ShapeGeometry& g) {
  switch (g.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(g.radius);
    case ShapeKind::Capsule: {
      const float h = g.halfSegment * 2.0f;
      if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, h);
      if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, h);
      return std::make_unique<btCapsuleShape>(g.radius, h);
    }
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(V(g.halfExtents));
  }
  return std::make_unique<btSphereShape>(g.radius);
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

btTransform PoseOf(const ShapeGeometry& g) {
  return btTransform(Q(g.rotation), V(g.center));
}

}  // namespace

// One collider in the collision world.
struct PhysicsBody {
  Collider* collider = nullptr;
  uint64_t serial = 0;
  btCollisionObject object;
  std::unique_ptr<btConvexShape> shape;
  ShapeGeometry geom;
  Rigidbody* rb = nullptr;  // attached body, if any
  int layer = 0;
  bool trigger = false;
  bool detect = true;
  bool teleported = false;
  glm::vec3 stepCenter{0.0f}, prevStepCenter{0.0f}, velocity{0.0f};
  size_t index = 0;  // in PhysicsWorld::Impl::bodies
};

namespace {

PhysicsBody* BodyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}
PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
  return p ? BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

enum class PairKind { None, Contact, Trigger };

struct PairKey {
  uint64_t a, b;  // serials, a < b
  friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const noexcept {
    return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
  }
};

struct PairState {
  PhysicsBody* a = nullptr;  // the lower serial
  PhysicsBody* b = nullptr;
  PairKind kind = PairKind::None;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // towards a
  float fraction = 1.0f;   // when in the step it began: 1 at the end, less for sweeps
};

enum class EventKind { ContactEnter, TriggerEnter, TriggerExit };

struct PendingEvent {
  EventKind kind;
  Ref<Collider> a, b;
  uint64_t sa = 0, sb = 0;
  float fraction = 1.0f;
  glm::vec3 point{0.0f}, normal{0.0f}, velA{0.0f}, velB{0.0f};
};

}  // namespace

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  explicit Impl(PhysicsWorld& owner)
      : owner(owner), dispatcher(&config), world(&dispatcher, &broadphase, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    // Pairs are wanted once per step, not after every single move: find them all in one pass.
    broadphase.m_deferedcollide = true;
  }
  ~Impl() override {
    // Colliders leave on their disable step, long before the world's systems go; this is only tidiness.
    for (auto& b : bodies) world.removeCollisionObject(&b->object);
    bodies.clear();
  }

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;

  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<Rigidbody*> rigidbodies;  // enabled ones, by creation serial
  uint32_t ignore[32] = {};             // bit b of ignore[a]: layers a and b do not collide
  std::map<std::string, int> layerNames;
  std::unordered_map<PairKey, PairState, PairKeyHash> touching, current;
  std::vector<PendingEvent> events;
  uint64_t stepCounter = 0;
  int64_t syncFrame = -1;
  uint64_t syncStep = ~0ull;
  bool syncInStep = false;
  size_t lastUpdates = 0;

  // ---- pair rules ----

  PairKind Kind(const PhysicsBody& a, const PhysicsBody& b) const {
    if (!a.detect || !b.detect) return PairKind::None;
    if (a.rb && a.rb == b.rb) return PairKind::None;  // parts of one body never touch each other
    if (&a.collider->object() == &b.collider->object()) return PairKind::None;
    if (ignore[a.layer] & (1u << b.layer)) return PairKind::None;
    if (a.trigger || b.trigger) {
      if (a.trigger && b.trigger && !a.rb && !b.rb) return PairKind::None;
      return PairKind::Trigger;
    }
    return (a.rb || b.rb) ? PairKind::Contact : PairKind::None;
  }

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsBody* a = BodyOf(p0);
    const PhysicsBody* b = BodyOf(p1);
    return a && b && Kind(*a, *b) != PairKind::None;
  }

  static PairKey KeyOf(const PhysicsBody& x, const PhysicsBody& y) {
    return x.serial < y.serial ? PairKey{x.serial, y.serial} : PairKey{y.serial, x.serial};
  }

  bool Usable(const PhysicsBody& b) const { return b.detect && !b.collider->isDestroying(); }

  static bool InMask(const PhysicsBody& b, int32_t mask) {
    return (static_cast<uint32_t>(mask) >> b.layer) & 1u;
  }

  // ---- membership ----

  Rigidbody* FindRigidbody(const Collider& c, const Rigidbody* exclude) const {
    for (const Object* o = &c.object(); o; o = o->parent())
      for (auto& comp : o->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb != exclude && !rb->isDestroying())
          return rb;
    return nullptr;
  }

  void ReadFlags(PhysicsBody& b) {
    b.layer = std::clamp(b.collider->layer(), 0, 31);
    b.trigger = b.collider->isTrigger;
    b.detect = !b.rb || b.rb->detectCollisions;
    b.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  }

  void Readd(PhysicsBody& b) {
    world.removeCollisionObject(&b.object);
    world.addCollisionObject(&b.object);
  }

  void Add(Collider& c) {
    if (c.body_ || c.isDestroying()) return;
    auto body = std::make_unique<PhysicsBody>();
    PhysicsBody& b = *body;
    b.collider = &c;
    b.serial = c.creationSerial();
    b.rb = FindRigidbody(c, nullptr);
    b.geom = c.Geometry();
    if (!Finite(b.geom.center) || !Finite(b.geom.halfExtents) || !std::isfinite(b.geom.radius))
      b.geom = ShapeGeometry::MakeSphere(glm::vec3(0.0f), 0.0f, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                         glm::vec3(1.0f));
    b.shape = MakeShape(b.geom);
    b.object.setCollisionShape(b.shape.get());
    b.object.setWorldTransform(PoseOf(b.geom));
    b.object.setUserPointer(&b);
    b.object.setActivationState(DISABLE_DEACTIVATION);
    ReadFlags(b);
    b.stepCenter = b.prevStepCenter = b.geom.center;
    b.index = bodies.size();
    c.body_ = &b;
    bodies.push_back(std::move(body));
    world.addCollisionObject(&b.object);
  }

  void Remove(Collider& c) {
    PhysicsBody* b = c.body_;
    if (!b) return;
    c.body_ = nullptr;
    world.removeCollisionObject(&b->object);
    // Leaving the world ends every pair quietly: no exit for a collider switched off or destroyed inside.
    std::erase_if(touching, [b](const auto& kv) { return kv.second.a == b || kv.second.b == b; });
    std::erase_if(current, [b](const auto& kv) { return kv.second.a == b || kv.second.b == b; });
    size_t i = b->index;
    if (i + 1 != bodies.size()) {
      std::swap(bodies[i], bodies.back());
      bodies[i]->index = i;
    }
    bodies.pop_back();
  }

  void RefreshAttachments(Object& root, const Rigidbody* exclude) {
    for (auto& bp : bodies) {
      PhysicsBody& b = *bp;
      Object& o = b.collider->object();
      if (&o != &root && !o.IsChildOf(&root)) continue;
      Rigidbody* rb = FindRigidbody(*b.collider, exclude);
      if (rb == b.rb) continue;
      b.rb = rb;
      ReadFlags(b);
      Readd(b);
    }
  }

  // ---- keeping the world in step with the transforms ----

  // Returns true when the collider's shape or pose changed.
  bool SyncBody(PhysicsBody& b) {
    bool readd = false;
    int layer = std::clamp(b.collider->layer(), 0, 31);
    bool detect = !b.rb || b.rb->detectCollisions;
    if (layer != b.layer || b.collider->isTrigger != b.trigger || detect != b.detect) {
      ReadFlags(b);
      readd = true;
    }
    ShapeGeometry g = b.collider->Geometry();
    // A broken pose (a division by zero upstream) must not poison the tree: the collider stays where it was.
    if (!Finite(g.center) || !Finite(g.halfExtents) || !std::isfinite(g.radius)) g = b.geom;
    bool changed = !(g == b.geom);
    if (changed) {
      if (!SameDimensions(g, b.geom)) {
        auto shape = MakeShape(g);
        b.object.setCollisionShape(shape.get());
        b.shape = std::move(shape);
      }
      b.geom = g;
      b.object.setWorldTransform(PoseOf(g));
      if (!readd) world.updateSingleAabb(&b.object);
    }
    if (readd) Readd(b);
    return changed;
  }

  void SyncAll(bool step) {
    size_t updates = 0;
    for (size_t i = 0; i < bodies.size();) {
      PhysicsBody& b = *bodies[i];
      if (b.collider->isDestroying()) {
        Remove(*b.collider);  // swaps another body into slot i
        continue;
      }
      if (SyncBody(b)) ++updates;
      if (step) {
        b.prevStepCenter = b.teleported ? b.geom.center : b.stepCenter;
        b.stepCenter = b.geom.center;
        b.teleported = false;
      }
      ++i;
    }
    lastUpdates = updates;
  }

  void SyncForQuery() {
    World& w = World::Current();
    const auto& t = w.time();
    if (syncFrame == t.frameCount && syncStep == stepCounter && syncInStep == t.inFixedStep) return;
    syncFrame = t.frameCount;
    syncStep = stepCounter;
    syncInStep = t.inFixedStep;
    SyncAll(false);
  }

  // ---- sweeps ----

  struct SweepHit {
    PhysicsBody* body;
    float fraction;
    glm::vec3 point, normal;
  };

  // Every solid collider the shape of `mover` would meet moving by `delta`, for which `accept` holds.
  using Accept = std::function<bool(const PhysicsBody&)>;
  void Sweep(PhysicsBody& mover, const glm::vec3& from, const glm::vec3& delta, const Accept& accept,
             std::vector<SweepHit>& out) {
    struct Callback : btCollisionWorld::ConvexResultCallback {
      PhysicsBody* mover;
      const Accept* accept;
      std::vector<SweepHit>* out;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsBody* b = BodyOf(proxy);
        return b && b != mover && (*accept)(*b);
      }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        out->push_back(SweepHit{BodyOf(r.m_hitCollisionObject), static_cast<float>(r.m_hitFraction),
                                G(r.m_hitPointLocal), G(n)});
        return m_closestHitFraction;  // keep looking: every hit along the way is wanted
      }
    } cb;
    cb.mover = &mover;
    cb.accept = &accept;
    cb.out = &out;
    btTransform a(Q(mover.geom.rotation), V(from)), b(Q(mover.geom.rotation), V(from + delta));
    world.convexSweepTest(mover.shape.get(), a, b, cb, 0.0f);
    std::sort(out.begin(), out.end(), [](const SweepHit& x, const SweepHit& y) {
      return x.fraction != y.fraction ? x.fraction < y.fraction : x.body->serial < y.body->serial;
    });
  }

  void Record(PhysicsBody& x, PhysicsBody& y, PairKind kind, const glm::vec3& point,
              const glm::vec3& normalToX, float fraction) {
    PairKey key = KeyOf(x, y);
    bool xFirst = x.serial < y.serial;
    glm::vec3 normal = xFirst ? normalToX : -normalToX;
    auto it = current.find(key);
    if (it != current.end()) {
      if (fraction < it->second.fraction) {
        it->second.point = point;
        it->second.normal = normal;
        it->second.fraction = fraction;
      }
      return;
    }
    current.emplace(key, PairState{xFirst ? &x : &y, xFirst ? &y : &x, kind, point, normal, fraction});
  }

  // Dynamic bodies: gravity and velocity, stopped by solid colliders in the way.
  void MoveDynamic(Rigidbody& rb, float dt, const glm::vec3& gravity) {
    if (rb.useGravity) rb.velocity += gravity * dt;
    glm::vec3 delta = rb.velocity * dt;
    if (glm::dot(delta, delta) <= 0.0f) return;
    std::vector<PhysicsBody*> parts;
    for (auto& b : bodies)
      if (b->rb == &rb && !b->trigger && !b->collider->isDestroying()) parts.push_back(b.get());
    float best = 1.0f;
    const SweepHit* stop = nullptr;
    PhysicsBody* stopPart = nullptr;
    std::vector<SweepHit> hits, bestHits;
    for (PhysicsBody* part : parts) {
      hits.clear();
      auto solid = [&](const PhysicsBody& other) {
        return !other.trigger && Usable(other) && other.rb != &rb &&
               !(ignore[part->layer] & (1u << other.layer));
      };
      Sweep(*part, part->geom.center, delta, solid, hits);
      if (!hits.empty() && hits.front().fraction < best) {
        best = hits.front().fraction;
        bestHits = hits;
        stop = &bestHits.front();
        stopPart = part;
      }
    }
    const float length = glm::length(delta);
    float travel = stop ? std::max(0.0f, best * length - kRestGap) : length;
    Transform& t = rb.transform();
    t.SetPosition(t.position() + delta * (travel / length));
    if (stop) {
      glm::vec3 n = stop->normal;
      if (glm::dot(n, delta) > 0.0f) n = -n;
      float into = glm::dot(rb.velocity, n);
      if (into < 0.0f) rb.velocity -= into * n;
      if (Kind(*stopPart, *stop->body) == PairKind::Contact)
        Record(*stopPart, *stop->body, PairKind::Contact, stop->point, n, best);
    }
    for (PhysicsBody* part : parts) SyncBody(*part);
    for (PhysicsBody* part : parts) part->stepCenter = part->geom.center;
  }

  // Solid spheres that moved further than their radius since the last step are swept along their path, so
  // that a fast projectile meets a thin target it would otherwise jump over.
  void SweepFastSpheres() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      PhysicsBody& b = *bodies[i];
      if (b.geom.kind != ShapeKind::Sphere || b.trigger || !b.detect) continue;
      glm::vec3 delta = b.stepCenter - b.prevStepCenter;
      float len2 = glm::dot(delta, delta);
      if (len2 <= b.geom.radius * b.geom.radius || len2 > kMaxSweep * kMaxSweep) continue;
      const float len = std::sqrt(len2);
      const glm::vec3 dir = delta / len, from = b.prevStepCenter;
      const float r = b.geom.radius;
      // A short flight: the box around it finds the candidates more cheaply than a ray through the tree.
      VisitBox(glm::min(from, b.stepCenter) - glm::vec3(r), glm::max(from, b.stepCenter) + glm::vec3(r),
               [&](PhysicsBody& other) {
                 if (&other == &b || Kind(b, other) != PairKind::Contact || !Usable(other)) return;
                 if (touching.count(KeyOf(b, other))) return;  // already touching before this step
                 float t = 0.0f;
                 if (!other.geom.Raycast(from, dir, len, r, t)) return;
                 glm::vec3 at = from + dir * t;
                 glm::vec3 point = other.geom.ClosestPoint(at);
                 glm::vec3 n = at - point;
                 n = glm::length(n) > 1e-9f ? glm::normalize(n) : -dir;
                 Record(b, other, PairKind::Contact, point, n, t / len);
               });
    }
  }

  template <class F>
  void VisitBox(const glm::vec3& lo, const glm::vec3& hi, F&& visit) {
    struct Callback : btBroadphaseAabbCallback {
      F* visit;
      bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* b = BodyOf(proxy)) (*visit)(*b);
        return true;
      }
    } cb;
    cb.visit = &visit;
    broadphase.aabbTest(V(lo), V(hi), cb);
  }

  // Every collider whose bounds the segment from `from` to `to`, grown by `inflate`, passes through.
  template <class F>
  void VisitAlong(const glm::vec3& from, const glm::vec3& to, float inflate, F&& visit) {
    struct Callback : btBroadphaseRayCallback {
      F* visit;
      bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* b = BodyOf(proxy)) (*visit)(*b);
        return true;
      }
    } cb;
    cb.visit = &visit;
    glm::vec3 d = to - from;
    float len = glm::length(d);
    glm::vec3 dir = len > 0.0f ? d / len : glm::vec3(0, 0, 1);
    for (int i = 0; i < 3; ++i) {
      cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = len;
    broadphase.rayTest(V(from), V(to), cb, V(glm::vec3(-inflate)), V(glm::vec3(inflate)));
  }

  void GatherManifolds() {
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      int deepest = -1;
      float depth = kTouchDistance;
      for (int k = 0; k < count; ++k) {
        float d = m->getContactPoint(k).getDistance();
        if (d <= depth) {
          depth = d;
          deepest = k;
        }
      }
      if (deepest < 0) continue;
      PhysicsBody* a = BodyOf(m->getBody0());
      PhysicsBody* b = BodyOf(m->getBody1());
      if (!a || !b || !Usable(*a) || !Usable(*b)) continue;
      PairKind kind = Kind(*a, *b);
      if (kind == PairKind::None) continue;
      const btManifoldPoint& p = m->getContactPoint(deepest);
      glm::vec3 point = (G(p.getPositionWorldOnA()) + G(p.getPositionWorldOnB())) * 0.5f;
      Record(*a, *b, kind, point, G(p.m_normalWorldOnB), 1.0f);
    }
  }

  void Step(float dt) {
    // Moves asked for since the last step happen now.
    for (Rigidbody* rb : rigidbodies) {
      if (rb->pendingPosition_) rb->transform().SetPosition(*rb->pendingPosition_);
      if (rb->pendingRotation_) rb->transform().SetRotation(*rb->pendingRotation_);
      rb->pendingPosition_.reset();
      rb->pendingRotation_.reset();
    }
    SyncAll(true);
    current.clear();
    std::vector<Rigidbody*> dynamic;
    for (Rigidbody* rb : rigidbodies)
      if (!rb->isKinematic) dynamic.push_back(rb);
    for (Rigidbody* rb : dynamic) MoveDynamic(*rb, dt, owner.gravity_);
    for (auto& b : bodies)
      b->velocity = b->rb && !b->rb->isKinematic ? b->rb->velocity
                                                 : (b->stepCenter - b->prevStepCenter) / std::max(dt, 1e-6f);
    SweepFastSpheres();
    world.computeOverlappingPairs();
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                         &dispatcher);
    GatherManifolds();

    // New pairs enter; pairs gone while both colliders stay in the world exit (triggers only).
    events.clear();
    for (auto& [key, s] : touching)
      if (s.kind == PairKind::Trigger && !current.count(key))
        events.push_back(PendingEvent{EventKind::TriggerExit,
                                      Ref<Collider>(s.a->collider),
                                      Ref<Collider>(s.b->collider),
                                      key.a,
                                      key.b,
                                      0.0f,
                                      {},
                                      {},
                                      {},
                                      {}});
    for (auto& [key, s] : current)
      if (!touching.count(key))
        events.push_back(
            PendingEvent{s.kind == PairKind::Trigger ? EventKind::TriggerEnter : EventKind::ContactEnter,
                         Ref<Collider>(s.a->collider), Ref<Collider>(s.b->collider), key.a, key.b, s.fraction,
                         s.point, s.normal, s.a->velocity, s.b->velocity});
    touching.swap(current);
    current.clear();
    std::sort(events.begin(), events.end(), [](const PendingEvent& x, const PendingEvent& y) {
      if (x.kind == EventKind::TriggerExit || y.kind == EventKind::TriggerExit) {
        if ((x.kind == EventKind::TriggerExit) != (y.kind == EventKind::TriggerExit))
          return x.kind == EventKind::TriggerExit;
      } else if (x.fraction != y.fraction) {
        return x.fraction < y.fraction;
      }
      return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
    });
    stepCounter++;
    Deliver();
  }

  static std::vector<Ref<Component>> Receivers(Object& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
  }

  void Deliver() {
    std::vector<PendingEvent> pending;
    pending.swap(events);
    for (PendingEvent& e : pending) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      // A collider that left the world earlier in this delivery has no more events this step.
      if (!a || !b || !a->body_ || !b->body_ || a->isDestroying() || b->isDestroying()) continue;
      // Both sides' receivers are fixed before either handler runs, so the second side is served even when
      // the first handler switches off or destroys its own object.
      std::vector<Ref<Component>> receivers[2] = {Receivers(a->object()), Receivers(b->object())};
      for (int side = 0; side < 2; ++side) {
        for (auto& r : receivers[side]) {
          Collider* self = (side == 0 ? e.a : e.b).get();
          Collider* other = (side == 0 ? e.b : e.a).get();
          Component* c = r.get();
          if (!self || !other || !c) continue;  // torn down at once by a handler: nothing left to name
          if (e.kind == EventKind::ContactEnter) {
            Contact contact;
            contact.collider = other;
            contact.thisCollider = self;
            contact.point = e.point;
            contact.normal = side == 0 ? e.normal : -e.normal;
            contact.relativeVelocity = side == 0 ? e.velB - e.velA : e.velA - e.velB;
            CallStep(*c, Step::ContactEnter, [&] { c->OnContactEnter(contact); });
          } else if (e.kind == EventKind::TriggerEnter) {
            CallStep(*c, Step::TriggerEnter, [&] { c->OnTriggerEnter(*other); });
          } else {
            CallStep(*c, Step::TriggerExit, [&] { c->OnTriggerExit(*other); });
          }
        }
      }
    }
  }

  // ---- queries ----

  void Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t mask,
           QueryTriggerInteraction triggers, bool all, std::vector<RaycastHit>& out) {
    out.clear();
    float dirLength = glm::length(direction);
    if (!(dirLength > 1e-12f) || !(maxDistance > 0.0f) || !Finite(origin) || !Finite(direction)) return;
    SyncForQuery();
    const glm::vec3 dir = direction / dirLength;
    const float reach = std::isinf(maxDistance) ? kUnlimitedRay : maxDistance;
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
    struct Found {
      PhysicsBody* body;
      float t;
    };
    std::vector<Found> found;
    // The nearest hit is looked for in growing stretches, so a short hit does not pay for the whole room.
    float start = 0.0f;
    while (start < reach) {
      float end = all ? reach : std::min(reach, std::max(4.0f, start * 4.0f));
      const bool last = end >= reach;
      VisitAlong(origin + dir * start, origin + dir * end, 0.0f, [&](PhysicsBody& b) {
        if (!InMask(b, mask) || !Usable(b) || (b.trigger && !withTriggers)) return;
        // A ray never reports the collider it starts in (a body looking out of itself).
        if (b.geom.Contains(origin)) return;
        float t = 0.0f;
        if (!b.geom.Raycast(origin, dir, reach, 0.0f, t)) return;
        if (t < start || (t >= end && !last)) return;  // that stretch's business
        found.push_back(Found{&b, t});
      });
      if (!found.empty() && !all) break;
      start = end;
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
      return x.t != y.t ? x.t < y.t : x.body->serial < y.body->serial;
    });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Found& x, const Found& y) { return x.body == y.body; }),
                found.end());
    if (!all && found.size() > 1) found.resize(1);
    for (const Found& f : found) {
      RaycastHit h;
      h.collider = f.body->collider;
      h.distance = f.t;
      h.point = origin + dir * f.t;
      h.normal = f.body->geom.SurfaceNormal(h.point);
      out.push_back(h);
    }
  }

  void Overlap(const glm::vec3& center, float radius, int32_t mask, QueryTriggerInteraction triggers,
               std::vector<Collider*>& out, bool firstOnly) {
    out.clear();
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !Finite(center)) return;
    SyncForQuery();
    struct Collector : btBroadphaseAabbCallback {
      std::vector<PhysicsBody*> found;
      bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* b = BodyOf(proxy)) found.push_back(b);
        return true;
      }
    } collector;
    glm::vec3 r(radius);
    broadphase.aabbTest(V(center - r), V(center + r), collector);
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
    std::vector<PhysicsBody*> hits;
    for (PhysicsBody* b : collector.found) {
      if (!InMask(*b, mask) || !Usable(*b) || (b->trigger && !withTriggers)) continue;
      if (b->geom.DistanceTo(center) > radius) continue;
      hits.push_back(b);
      if (firstOnly) break;
    }
    std::sort(hits.begin(), hits.end(),
              [](const PhysicsBody* x, const PhysicsBody* y) { return x->serial < y->serial; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (PhysicsBody* b : hits) out.push_back(b->collider);
  }

  void ReaddAll() {
    for (auto& b : bodies) Readd(*b);
  }
};

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
  // The designers' settings, when there are any; bad ones are reported and the defaults stay.
  try {
    if (Asset* asset = Resources::LoadAsset("Physics")) {
      if (auto* settings = dynamic_cast<PhysicsSettings*>(asset))
        Apply(*settings);
      else
        Log::Error("The data asset \"Physics\" is not a PhysicsSettings; every layer collides");
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Physics settings ignored: ") + e.what());
  }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
  impl_->Step(fixedDeltaTime);
}

void PhysicsWorld::Add(Collider& collider) {
  impl_->Add(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
  impl_->Remove(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  auto& list = impl_->rigidbodies;
  if (!body.registered_) {
    body.registered_ = true;
    auto at = std::lower_bound(list.begin(), list.end(), &body, [](const Rigidbody* x, const Rigidbody* y) {
      return x->creationSerial() < y->creationSerial();
    });
    list.insert(at, &body);
  }
  impl_->RefreshAttachments(body.object(), nullptr);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (!body.registered_) return;
  body.registered_ = false;
  std::erase(impl_->rigidbodies, &body);
}

void PhysicsWorld::BodyGone(Rigidbody& body) {
  RemoveBody(body);
  impl_->RefreshAttachments(body.object(), &body);
}

void PhysicsWorld::Teleported(Object& object) {
  for (auto& b : impl_->bodies) {
    Object& o = b->collider->object();
    if (&o == &object || o.IsChildOf(&object)) b->teleported = true;
  }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
  thread_local std::vector<RaycastHit> hits;
  impl_->Ray(origin, direction, maxDistance, layerMask, triggers, false, hits);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              int32_t layerMask, QueryTriggerInteraction triggers,
                              std::vector<RaycastHit>& out) {
  impl_->Ray(origin, direction, maxDistance, layerMask, triggers, true, out);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int32_t layerMask,
                                 QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  impl_->Overlap(center, radius, layerMask, triggers, out, false);
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, int32_t layerMask,
                               QueryTriggerInteraction triggers) {
  thread_local std::vector<Collider*> out;
  impl_->Overlap(center, radius, layerMask, triggers, out, true);
  return !out.empty();
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncAll(false);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers are numbers from 0 to 31 (got " + std::to_string(a) + ", " +
               std::to_string(b) + ")");
    return;
  }
  uint32_t* m = impl_->ignore;
  bool was = (m[a] >> b) & 1u;
  if (was == ignore) return;
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  // The pair cache decided which pairs to track with the old matrix; let it decide again.
  impl_->ReaddAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (impl_->ignore[a] >> b) & 1u;
}

void PhysicsWorld::Apply(const PhysicsSettings& settings) {
  for (uint32_t& m : impl_->ignore) m = 0;
  for (const auto& pair : settings.layerCollisions)
    if (pair.size() == 2 && pair[0] >= 0 && pair[0] < 32 && pair[1] >= 0 && pair[1] < 32) {
      impl_->ignore[pair[0]] |= 1u << pair[1];
      impl_->ignore[pair[1]] |= 1u << pair[0];
    }
  impl_->layerNames = settings.layerNames;
  gravity_ = settings.gravity;
  impl_->ReaddAll();
}

int PhysicsWorld::NameToLayer(const std::string& name) const {
  if (name == "Default") return 0;
  auto it = impl_->layerNames.find(name);
  return it == impl_->layerNames.end() ? -1 : it->second;
}

std::string PhysicsWorld::LayerToName(int layer) const {
  if (layer == 0) return "Default";
  for (auto& [name, l] : impl_->layerNames)
    if (l == layer) return name;
  return "";
}

size_t PhysicsWorld::colliderCount() const {
  return impl_->bodies.size();
}
size_t PhysicsWorld::lastSyncUpdates() const {
  return impl_->lastUpdates;
}

}  // namespace engine
