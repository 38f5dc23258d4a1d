// A crowded room, one simulated frame per iteration: 150 kinematic bullets flying and wrapping around,
// 60 enemies and 30 units walking, walls and props, a fire field; every frame 120 rays and 6 overlap
// spheres, as the drones' target searches make them; physics at 50 Hz under a 60 Hz frame loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/kernel/World.h"

using namespace engine;

namespace {

constexpr float kRoom = 20.0f;  // half the room's width

// A bullet flies along its heading and wraps around the room; it counts its hits.
class BenchBullet : public Component {
  ENGINE_TYPE(BenchBullet)
 public:
  glm::vec3 velocity{0.0f};
  int hits = 0;
  void OnFixedUpdate() override {
    glm::vec3 p = transform().position() + velocity * 0.02f;
    for (int i : {0, 2})
      if (p[i] > kRoom)
        p[i] -= 2 * kRoom;
      else if (p[i] < -kRoom)
        p[i] += 2 * kRoom;
    GetComponent<Rigidbody>()->MovePosition(p);
  }
  void OnContactEnter(const Contact&) override { ++hits; }
};
ENGINE_REGISTER(BenchBullet, Component, "BenchBullet")

// Walkers drift slowly and turn back at the walls.
class BenchWalker : public Component {
  ENGINE_TYPE(BenchWalker)
 public:
  glm::vec3 velocity{0.0f};
  void OnUpdate() override {
    glm::vec3 p = transform().position() + velocity * (1.0f / 60.0f);
    for (int i : {0, 2})
      if (std::abs(p[i]) > kRoom - 1) velocity[i] = -velocity[i];
    transform().SetPosition(p);
  }
};
ENGINE_REGISTER(BenchWalker, Component, "BenchWalker")

struct Room {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Object*> drones;
  std::vector<Collider*> found;

  Room() {
    Random::InitState(7);
    auto rnd = [](float lo, float hi) { return lo + (hi - lo) * Random::value(); };
    for (int i = 0; i < 150; ++i) {
      Object* o = Object::Create("bullet");
      o->SetLayer(7);
      o->transform().SetPosition({rnd(-kRoom, kRoom), 0.8f, rnd(-kRoom, kRoom)});
      o->AddComponent<Rigidbody>();
      o->AddComponent<SphereCollider>()->radius = 0.1f;
      float a = rnd(0, 6.283f);
      o->AddComponent<BenchBullet>()->velocity = glm::vec3(std::cos(a), 0, std::sin(a)) * 25.0f;
    }
    for (int i = 0; i < 90; ++i) {
      Object* o = Object::Create(i < 60 ? "enemy" : "unit");
      o->SetTag(i < 60 ? "Enemy" : "Player");
      o->SetLayer(i < 60 ? 8 : 10);
      o->transform().SetPosition({rnd(-kRoom + 2, kRoom - 2), 1, rnd(-kRoom + 2, kRoom - 2)});
      o->AddComponent<Rigidbody>();
      auto* c = o->AddComponent<CapsuleCollider>();
      c->radius = 0.4f;
      c->height = 1.8f;
      o->AddComponent<BenchWalker>()->velocity = {rnd(-2, 2), 0, rnd(-2, 2)};
    }
    for (int i = 0; i < 4; ++i) {  // walls
      Object* o = Object::Create("wall");
      o->SetLayer(9);
      glm::vec3 p(0, 1.5f, 0);
      p[i < 2 ? 0 : 2] = (i % 2 ? 1 : -1) * kRoom;
      o->transform().SetPosition(p);
      glm::vec3 size(2 * kRoom, 3, 2 * kRoom);
      size[i < 2 ? 0 : 2] = 0.2f;
      o->AddComponent<BoxCollider>()->size = size;
    }
    for (int i = 0; i < 10; ++i) {  // props
      Object* o = Object::Create("prop");
      o->SetLayer(9);
      o->transform().SetPosition({rnd(-kRoom + 3, kRoom - 3), 0.5f, rnd(-kRoom + 3, kRoom - 3)});
      o->AddComponent<BoxCollider>()->size = {1.5f, 1, 1.5f};
    }
    for (int i = 0; i < 2; ++i) {  // fire fields
      Object* o = Object::Create("fire");
      o->transform().SetPosition({rnd(-10, 10), 0.2f, rnd(-10, 10)});
      auto* c = o->AddComponent<CapsuleCollider>();
      c->isTrigger = true;
      c->radius = 2;
      c->height = 0.4f;
    }
    for (int i = 0; i < 6; ++i) {
      Object* o = Object::Create("drone");
      o->transform().SetPosition({rnd(-10, 10), 2.5f, rnd(-10, 10)});
      drones.push_back(o);
    }
    world->Steps(2);
  }

  // The drones' share of a frame: an overlap each, then a ray to each found collider's centre (120 in all).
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
    while (rays < 120) {
      RaycastHit hit;
      benchmark::DoNotOptimize(
          Physics::Raycast({0, 1, 0}, {std::cos(rays * 0.1f), 0, std::sin(rays * 0.1f)}, hit));
      ++rays;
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

}  // namespace

BENCHMARK_MAIN();
