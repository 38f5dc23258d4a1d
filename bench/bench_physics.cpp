// A crowded room, one simulated frame per iteration: 150 kinematic bullets flying and wrapping around,
// 60 enemies and 30 units walking, walls and props, a fire field; every frame 120 rays and 6 overlap
// spheres, as the drones' target searches make them; physics at 50 Hz under a 60 Hz frame loop.
// Beside it, the physics step alone over the same bodies, through PhysicsWorld and on the collision
// library directly, measured in turns so that the machine's load weighs on both alike.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/kernel/World.h"

using namespace engine;

namespace {

constexpr float kRoom = 20.0f;  // half the room's width
constexpr float kStep = 0.02f;

// What the room holds, as plain values, so the same room can be built on either side.
struct RoomBody {
  enum Kind { Sphere, Capsule, Box } kind;
  glm::vec3 size;  // sphere: radius in x; capsule: radius and height; box: the size
  const char* name;
  int layer;
  bool moving;  // with a rigid body
  bool trigger;
  glm::vec3 position;
  glm::vec3 velocity;
};

std::vector<RoomBody> RoomBodies() {
  Random::InitState(7);
  auto rnd = [](float lo, float hi) { return lo + (hi - lo) * Random::value(); };
  std::vector<RoomBody> out;
  for (int i = 0; i < 150; ++i) {
    glm::vec3 at(rnd(-kRoom, kRoom), 0.8f, rnd(-kRoom, kRoom));
    float a = rnd(0, 6.283f);
    out.push_back({RoomBody::Sphere,
                   {0.1f, 0, 0},
                   "bullet",
                   7,
                   true,
                   false,
                   at,
                   glm::vec3(std::cos(a), 0, std::sin(a)) * 25.0f});
  }
  for (int i = 0; i < 90; ++i) {
    glm::vec3 at(rnd(-kRoom + 2, kRoom - 2), 1, rnd(-kRoom + 2, kRoom - 2));
    glm::vec3 v(rnd(-2, 2), 0, rnd(-2, 2));
    out.push_back(
        {RoomBody::Capsule, {0.4f, 1.8f, 0}, i < 60 ? "enemy" : "unit", i < 60 ? 8 : 10, true, false, at, v});
  }
  for (int i = 0; i < 4; ++i) {
    glm::vec3 p(0, 1.5f, 0);
    p[i < 2 ? 0 : 2] = (i % 2 ? 1 : -1) * kRoom;
    glm::vec3 size(2 * kRoom, 3, 2 * kRoom);
    size[i < 2 ? 0 : 2] = 0.2f;
    out.push_back({RoomBody::Box, size, "wall", 9, false, false, p, {}});
  }
  for (int i = 0; i < 10; ++i)
    out.push_back({RoomBody::Box,
                   {1.5f, 1, 1.5f},
                   "prop",
                   9,
                   false,
                   false,
                   {rnd(-kRoom + 3, kRoom - 3), 0.5f, rnd(-kRoom + 3, kRoom - 3)},
                   {}});
  for (int i = 0; i < 2; ++i)
    out.push_back(
        {RoomBody::Capsule, {2, 0.4f, 0}, "fire", 0, false, true, {rnd(-10, 10), 0.2f, rnd(-10, 10)}, {}});
  return out;
}

// Bullets fly on and wrap around the room; walkers turn back at the walls.
glm::vec3 Advance(const RoomBody& body, const glm::vec3& p, glm::vec3& velocity, float dt) {
  glm::vec3 next = p + velocity * dt;
  for (int i : {0, 2}) {
    if (body.kind == RoomBody::Sphere) {
      if (next[i] > kRoom)
        next[i] -= 2 * kRoom;
      else if (next[i] < -kRoom)
        next[i] += 2 * kRoom;
    } else if (std::abs(next[i]) > kRoom - 1) {
      velocity[i] = -velocity[i];
    }
  }
  return next;
}

// Moves its body as the room's rules say: in the fixed step for bullets, every frame for walkers.
class BenchMover : public Component {
  ENGINE_TYPE(BenchMover)
 public:
  RoomBody body{};
  glm::vec3 velocity{0.0f};
  int hits = 0;
  void OnFixedUpdate() override {
    if (body.kind == RoomBody::Sphere)
      GetComponent<Rigidbody>()->MovePosition(Advance(body, transform().position(), velocity, kStep));
  }
  void OnUpdate() override {
    if (body.kind != RoomBody::Sphere)
      transform().SetPosition(Advance(body, transform().position(), velocity, 1.0f / 60.0f));
  }
  void OnContactEnter(const Contact&) override { ++hits; }
};
ENGINE_REGISTER(BenchMover, Component, "BenchMover")

Collider* AddCollider(Object& o, const RoomBody& s) {
  Collider* c = nullptr;
  if (s.kind == RoomBody::Sphere) {
    auto* sphere = o.AddComponent<SphereCollider>();
    sphere->radius = s.size.x;
    c = sphere;
  } else if (s.kind == RoomBody::Capsule) {
    auto* capsule = o.AddComponent<CapsuleCollider>();
    capsule->radius = s.size.x;
    capsule->height = s.size.y;
    c = capsule;
  } else {
    auto* box = o.AddComponent<BoxCollider>();
    box->size = s.size;
    c = box;
  }
  c->isTrigger = s.trigger;
  return c;
}

// The room in a world: movers drive themselves through the frame loop when `movers` is set.
std::unique_ptr<World> MakeWorld(const std::vector<RoomBody>& bodies, bool movers,
                                 std::vector<Object*>* objects) {
  auto world = std::make_unique<World>();
  for (const RoomBody& s : bodies) {
    Object* o = Object::Create(s.name);
    o->SetLayer(s.layer);
    o->SetTag(s.layer == 8 ? "Enemy" : (s.layer == 10 ? "Player" : "Untagged"));
    o->transform().SetPosition(s.position);
    if (s.moving) o->AddComponent<Rigidbody>();
    AddCollider(*o, s);
    if (s.moving && movers) {
      auto* m = o->AddComponent<BenchMover>();
      m->body = s;
      m->velocity = s.velocity;
    }
    if (objects) objects->push_back(o);
  }
  return world;
}

struct Room {
  std::unique_ptr<World> world;
  std::vector<Object*> drones;
  std::vector<Collider*> found;

  Room() : world(MakeWorld(RoomBodies(), true, nullptr)) {
    Random::InitState(8);
    for (int i = 0; i < 6; ++i) {
      Object* o = Object::Create("drone");
      o->transform().SetPosition({Random::Range(-10.0f, 10.0f), 2.5f, Random::Range(-10.0f, 10.0f)});
      drones.push_back(o);
    }
    world->Steps(2);
  }

  // The drones' share of a frame: an overlap each, then a ray to each found collider's centre, and a fan of
  // rays around the drones for the rest (120 in all). Drones fly above everything, so rays start in free
  // space.
  void Queries() {
    int rays = 0;
    for (Object* d : drones) {
      glm::vec3 at = d->transform().position();
      Physics::OverlapSphereNonAlloc(at, 8.0f, found, 1 << 8);
      for (Collider* c : found) {
        if (rays >= 120) break;
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast(at, c->bounds().center - at, hit, Physics::Infinity, (1 << 8) | (1 << 9)));
        ++rays;
      }
    }
    for (; rays < 120; ++rays) {
      RaycastHit hit;
      const glm::vec3 from = drones[static_cast<size_t>(rays) % drones.size()]->transform().position();
      benchmark::DoNotOptimize(
          Physics::Raycast(from, {std::cos(rays * 0.1f), -0.2f, std::sin(rays * 0.1f)}, hit));
    }
  }
};

void BM_CrowdedRoomFrame(benchmark::State& state) {
  Room room;
  for (auto _ : state) {
    room.world->Step();
    room.Queries();
  }
  state.counters["colliders"] = 150 + 90 + 4 + 10 + 2;
}
BENCHMARK(BM_CrowdedRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutQueries(benchmark::State& state) {
  Room room;
  for (auto _ : state) room.world->Step();
}
BENCHMARK(BM_FrameWithoutQueries)->Unit(benchmark::kMicrosecond);

// The 120 rays and 6 overlaps alone, over a room that stands still.
void BM_QueriesOnly(benchmark::State& state) {
  Room room;
  for (auto _ : state) room.Queries();
}
BENCHMARK(BM_QueriesOnly)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the step against the library

// The room through PhysicsWorld: bodies moved as game code moves them, then one physics step (the events
// delivered included).
class EngineStep {
 public:
  explicit EngineStep(const std::vector<RoomBody>& bodies) : bodies_(bodies) {
    world_ = MakeWorld(bodies_, false, &objects_);
    for (const RoomBody& s : bodies_) velocity_.push_back(s.velocity);
    physics_ = &world_->GetSystem<PhysicsWorld>();
  }
  // Kept out of line so that an instruction-count profile can be limited to it.
  [[gnu::noinline]] void Step() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i].moving) continue;
      Transform& t = objects_[i]->transform();
      objects_[i]->GetComponent<Rigidbody>()->MovePosition(
          Advance(bodies_[i], t.position(), velocity_[i], kStep));
    }
    physics_->OnPhysicsStep(kStep);
  }

 private:
  std::vector<RoomBody> bodies_;
  std::unique_ptr<World> world_;
  std::vector<Object*> objects_;
  std::vector<glm::vec3> velocity_;
  PhysicsWorld* physics_ = nullptr;
};

// The same room on the collision library as a program would use it directly: kinematic objects moved by
// their transforms, the layer matrix as collision groups, one collision pass, then a look at the touching
// manifolds.
class RawStep {
 public:
  explicit RawStep(const std::vector<RoomBody>& bodies)
      : bodies_(bodies), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    // The game's layer matrix: player bullets never meet each other.
    constexpr int kMover = 1 << 30, kStill = 1 << 29;
    auto allowed = [](int layer) { return layer == 7 ? ~(1 << 7) : ~0; };
    for (const RoomBody& s : bodies_) {
      std::unique_ptr<btCollisionShape> shape;
      if (s.kind == RoomBody::Sphere)
        shape = std::make_unique<btSphereShape>(s.size.x);
      else if (s.kind == RoomBody::Capsule)
        shape = std::make_unique<btCapsuleShape>(s.size.x, std::max(0.0f, s.size.y - 2 * s.size.x));
      else
        shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(s.position.x, s.position.y, s.position.z)));
      o->setCollisionFlags(
          (s.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT) |
          (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->setActivationState(DISABLE_DEACTIVATION);
      const int group = s.moving ? (1 << s.layer) | kMover : kStill;
      const int mask = s.moving ? (allowed(s.layer) & ~(kMover | kStill)) | kStill : kMover;
      world_.addCollisionObject(o.get(), group, mask);
      shapes_.push_back(std::move(shape));
      objects_.push_back(std::move(o));
      positions_.push_back(s.position);
      velocity_.push_back(s.velocity);
    }
  }
  ~RawStep() {
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  [[gnu::noinline]] void Step() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i].moving) continue;
      positions_[i] = Advance(bodies_[i], positions_[i], velocity_[i], kStep);
      const glm::vec3& p = positions_[i];
      objects_[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    world_.performDiscreteCollisionDetection();
    int touching = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      for (int k = 0; k < m->getNumContacts(); ++k)
        if (m->getContactPoint(k).getDistance() <= 0.002f) {
          ++touching;
          break;
        }
    }
    benchmark::DoNotOptimize(touching);
  }

 private:
  std::vector<RoomBody> bodies_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<glm::vec3> positions_, velocity_;
};

double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One iteration steps both sides once each; the counters give each side's median and their ratio.
void BM_StepAgainstRawBullet(benchmark::State& state) {
  const std::vector<RoomBody> bodies = RoomBodies();
  EngineStep engine(bodies);
  RawStep raw(bodies);
  for (int i = 0; i < 20; ++i) {  // let both settle into their pairs
    engine.Step();
    raw.Step();
  }
  std::vector<double> engineUs, rawUs;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Step();
    auto t1 = Clock::now();
    raw.Step();
    auto t2 = Clock::now();
    engineUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    rawUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  const double e = Median(engineUs), r = Median(rawUs);
  state.counters["physics_world_us"] = e;
  state.counters["raw_bullet_us"] = r;
  state.counters["ratio"] = e / r;
}
BENCHMARK(BM_StepAgainstRawBullet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
