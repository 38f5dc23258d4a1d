// The crowded room with physics and navigation together, at 1x, 2x and 4x: per room 60 chasers re-aiming
// at the squad (a path request each every 0.2 s: 10 a frame at 50 Hz), 30 squad units following a moving
// rally point, 150 kinematic bullets, 12 props, 120 rays and 6 overlaps a frame, a 50 Hz physics step.
// It also counts the heap allocations of a frame once the room is warm (there should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/math/Random.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacleBox.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/kernel/World.h"

namespace {

using namespace engine;
using glm::vec3;

constexpr float kRoomW = 30.0f, kRoomD = 40.0f;

// A bullet flies along its heading and wraps around its room.
class RoomBullet : public Component {
  ENGINE_TYPE(RoomBullet)
 public:
  vec3 velocity{0.0f};
  float x0 = 0;
  void OnFixedUpdate() override {
    vec3 p = transform().position() + velocity * 0.02f;
    if (p.x > x0 + kRoomW) p.x -= kRoomW;
    if (p.x < x0) p.x += kRoomW;
    if (p.z > kRoomD) p.z -= kRoomD;
    if (p.z < 0) p.z += kRoomD;
    GetComponent<Rigidbody>()->MovePosition(p);
  }
};
ENGINE_REGISTER(RoomBullet, Component, "RoomBullet")

class Rooms {
 public:
  explicit Rooms(int count) : count_(count) {
    WorldOptions options;
    options.frameSeconds = 0.02;  // one physics step a frame
    world_ = std::make_unique<World>(options);
    Random::InitState(11);
    Object* level = Object::Create("Level");
    level->AddComponent<NavMeshSurface>();
    Object* floor = Object::Create("Floor", level);
    floor->transform().SetPosition(vec3(kRoomW * static_cast<float>(count) * 0.5f, -0.1f, kRoomD * 0.5f));
    floor->AddComponent<NavFloor>()->size = vec3(kRoomW * static_cast<float>(count), 0.2f, kRoomD);
    for (int r = 0; r < count; ++r) {
      const float x0 = kRoomW * static_cast<float>(r);
      for (int i = 0; i < 12; ++i) {
        Object* prop = Object::Create("Prop", level);
        prop->SetLayer(9);
        prop->transform().SetPosition(
            vec3(x0 + 4.0f + static_cast<float>(i % 6) * 4.5f, 0.5f, i < 6 ? 12.0f : 28.0f));
        prop->AddComponent<NavObstacleBox>()->size = vec3(1.5f, 1.0f, 1.5f);
        prop->AddComponent<BoxCollider>()->size = vec3(1.5f, 1.0f, 1.5f);
      }
      for (int i = 0; i < 30; ++i)
        units_.push_back(Agent(
            "unit", 10, vec3(x0 + 12.0f + static_cast<float>(i % 6), 0, 18.0f + static_cast<float>(i / 6))));
      for (int i = 0; i < 60; ++i)
        chasers_.push_back(Agent(
            "enemy", 8,
            vec3(x0 + 2.0f + static_cast<float>(i % 10) * 2.8f, 0,
                 i < 30 ? 2.0f + static_cast<float>(i / 10) : 36.0f + static_cast<float>((i - 30) / 10))));
      for (int i = 0; i < 150; ++i) {
        Object* b = Object::Create("bullet");
        b->SetLayer(7);
        b->transform().SetPosition(vec3(x0 + Random::Range(0.0f, kRoomW), 0.8f, Random::Range(0.0f, kRoomD)));
        b->AddComponent<Rigidbody>();
        b->AddComponent<SphereCollider>()->radius = 0.1f;
        auto* rb = b->AddComponent<RoomBullet>();
        float a = Random::Range(0.0f, 6.283f);
        rb->velocity = vec3(std::cos(a), 0, std::sin(a)) * 25.0f;
        rb->x0 = x0;
      }
    }
    world_->Step();
    // Long enough for the crowd to find its way and for every buffer to reach its working size.
    for (int i = 0; i < 300; ++i) Frame();
  }

  NavMeshAgent* Agent(const char* name, int layer, const vec3& at) {
    Object* o = Object::Create(name);
    o->SetLayer(layer);
    o->SetTag(layer == 8 ? "Enemy" : "Player");
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 1.8f;
    c->center = vec3(0, 0.9f, 0);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->stoppingDistance = 0.5f;
    a->speed = 3.5f;
    return a;
  }

  // Rays start above the crowd's heads (capsules end at 1.8 m, props at 1 m), in free space.
  static constexpr float kMuzzle = 2.2f;

  void Frame() {
    const float t = static_cast<float>(frame_) * 0.02f;
    for (int r = 0; r < count_; ++r) {
      const float x0 = kRoomW * static_cast<float>(r);
      const vec3 rally(x0 + 15.0f + 8.0f * std::cos(t * 0.3f), 0, 20.0f + 8.0f * std::sin(t * 0.3f));
      for (int i = 0; i < 30; ++i)
        units_[static_cast<size_t>(r * 30 + i)]->SetDestination(
            rally +
            vec3(static_cast<float>(i % 6) * 1.2f - 3.0f, 0, static_cast<float>(i / 6) * 1.2f - 2.4f));
      for (int k = 0; k < 10; ++k) {
        const int i = static_cast<int>((frame_ * 10 + k) % 60);
        chasers_[static_cast<size_t>(r * 60 + i)]->SetDestination(
            units_[static_cast<size_t>(r * 30 + i % 30)]->transform().position());
      }
      // The squad's targeting: 6 overlaps and 120 rays a room.
      int rays = 0;
      for (int d = 0; d < 6; ++d) {
        const vec3 at =
            units_[static_cast<size_t>(r * 30 + d * 5)]->transform().position() + vec3(0, kMuzzle, 0);
        Physics::OverlapSphereNonAlloc(at, 10.0f, found_, 1 << 8);
        for (Collider* c : found_) {
          if (rays >= 20 * (d + 1)) break;
          Ray(at, c->bounds().center - at, (1 << 8) | (1 << 9));
          ++rays;
        }
      }
      for (; rays < 120; ++rays)
        Ray(vec3(x0 + 15, kMuzzle, 20), vec3(std::cos(rays * 0.1f), -0.1f, std::sin(rays * 0.1f)),
            Physics::AllLayers);
    }
    world_->Step();
    ++frame_;
  }

  // Hits at distance 0 (rays starting on or inside a collider) since the last call.
  int64_t TakeZeroHits() { return std::exchange(zeroHits_, 0); }

 private:
  void Ray(const vec3& from, const vec3& direction, int32_t mask) {
    RaycastHit hit;
    const bool found = Physics::Raycast(from, direction, hit, Physics::Infinity, mask);
    benchmark::DoNotOptimize(found);
    if (found && hit.distance <= 0.0f) ++zeroHits_;
  }

  int count_;
  std::unique_ptr<World> world_;
  std::vector<NavMeshAgent*> units_, chasers_;
  std::vector<Collider*> found_;
  int64_t frame_ = 0;
  int64_t zeroHits_ = 0;
};

// Kept out of line so that an instruction-count profile can be limited to the measured frames.
[[gnu::noinline]] void MeasuredFrame(Rooms& rooms) {
  rooms.Frame();
}

void BM_CrowdedRoom(benchmark::State& state) {
  Rooms rooms(static_cast<int>(state.range(0)));
  rooms.TakeZeroHits();
  uint64_t allocations = 0, most = 0;
  for (auto _ : state) {
    const uint64_t before = bench::HeapAllocations();
    MeasuredFrame(rooms);
    const uint64_t made = bench::HeapAllocations() - before;
    allocations += made;
    most = std::max(most, made);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["rooms"] = static_cast<double>(state.range(0));
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["allocs_max"] = static_cast<double>(most);
  state.counters["rays_at_0"] = static_cast<double>(rooms.TakeZeroHits()) / frames;
}
BENCHMARK(BM_CrowdedRoom)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
