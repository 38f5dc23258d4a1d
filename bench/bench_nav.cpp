// Navigation costs in a crowded room at a 50 Hz frame: 60 chasers re-aiming at moving units (10 path
// requests a frame), 30 units following a moving rally point (a request each, every frame), props and two
// carved doors; the same at 2x-4x (rooms side by side, everything multiplied); and single path queries.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacleBox.h"
#include "engine/kernel/World.h"

namespace {

using engine::NavMeshAgent;
using engine::Object;
using glm::vec3;

constexpr float kRoomW = 30.0f, kRoomD = 40.0f;
constexpr int kChasersPerRoom = 60, kUnitsPerRoom = 30, kRequestsPerRoomFrame = 10;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

class CrowdedRooms {
 public:
  explicit CrowdedRooms(int rooms) : rooms_(rooms) {
    engine::WorldOptions options;
    options.frameSeconds = 0.02;
    world_ = std::make_unique<engine::World>(options);
    Object* root = Object::Create("Level");
    surface_ = root->AddComponent<engine::NavMeshSurface>();
    Object* floor = Object::Create("Floor", root);
    floor->transform().SetPosition(vec3(kRoomW * static_cast<float>(rooms) * 0.5f, -0.1f, kRoomD * 0.5f));
    floor->AddComponent<engine::NavFloor>()->size = vec3(kRoomW * static_cast<float>(rooms), 0.2f, kRoomD);
    for (int r = 0; r < rooms; ++r) {
      const float x0 = kRoomW * static_cast<float>(r);
      // Props: two rows of crates and pillars.
      for (int i = 0; i < 12; ++i) {
        Object* prop = Object::Create("Prop", root);
        prop->transform().SetPosition(
            vec3(x0 + 4.0f + static_cast<float>(i % 6) * 4.5f, 0.5f, i < 6 ? 12.0f : 28.0f));
        prop->AddComponent<engine::NavObstacleBox>()->size = vec3(1.5f, 1.0f, 1.5f);
      }
      // A wall between rooms with two doorways, each with a carved door: one shut, one open.
      if (r > 0) {
        for (float z0 : {0.0f, 15.0f, 28.0f}) {
          const float z1 = z0 == 0.0f ? 12.0f : (z0 == 15.0f ? 25.0f : kRoomD);
          Object* wall = Object::Create("Wall", root);
          wall->transform().SetPosition(vec3(x0, 1.0f, (z0 + z1) * 0.5f));
          wall->AddComponent<engine::NavObstacleBox>()->size = vec3(0.5f, 2.0f, z1 - z0);
        }
        for (float z : {13.5f, 26.5f}) {
          Object* door = Object::Create("Door");
          door->transform().SetPosition(vec3(x0, 1.0f, z));
          door->AddComponent<engine::NavMeshObstacle>()->size = vec3(0.5f, 2.0f, 3.0f);
          if (z > 20.0f) door->SetActive(false);
        }
      }
      for (int i = 0; i < kUnitsPerRoom; ++i) {
        units_.push_back(MakeAgent(vec3(x0 + 15.0f + static_cast<float>(i % 6) - 3.0f, 0,
                                        20.0f + static_cast<float>(i / 6) - 2.0f)));
        units_.back()->speed = 4.0f;
      }
      for (int i = 0; i < kChasersPerRoom; ++i)
        chasers_.push_back(MakeAgent(
            vec3(x0 + 2.0f + static_cast<float>(i % 10) * 2.8f, 0,
                 i < 30 ? 2.0f + static_cast<float>(i / 10) : 36.0f + static_cast<float>((i - 30) / 10))));
    }
    world_->Step();
    for (int i = 0; i < 100; ++i) Frame();  // let the crowd spread out
  }

  NavMeshAgent* MakeAgent(const vec3& at) {
    Object* o = Object::Create("Agent");
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->stoppingDistance = 0.5f;
    return a;
  }

  // One frame of game-side requests and the world's step.
  void Frame() {
    const float t = static_cast<float>(frame_) * 0.02f;
    for (int r = 0; r < rooms_; ++r) {
      const float x0 = kRoomW * static_cast<float>(r);
      // The rally point circles the room at about 2.5 m/s; units keep to formation spots around it.
      const vec3 rally(x0 + 15.0f + 8.0f * std::cos(t * 0.3f), 0, 20.0f + 8.0f * std::sin(t * 0.3f));
      for (int i = 0; i < kUnitsPerRoom; ++i) {
        const vec3 spot =
            rally + vec3(static_cast<float>(i % 6) * 1.2f - 3.0f, 0, static_cast<float>(i / 6) * 1.2f - 2.4f);
        units_[static_cast<size_t>(r * kUnitsPerRoom + i)]->SetDestination(spot);
      }
      for (int k = 0; k < kRequestsPerRoomFrame; ++k) {
        const int i = static_cast<int>((frame_ * kRequestsPerRoomFrame + k) % kChasersPerRoom);
        NavMeshAgent* chaser = chasers_[static_cast<size_t>(r * kChasersPerRoom + i)];
        chaser->SetDestination(
            units_[static_cast<size_t>(r * kUnitsPerRoom + i % kUnitsPerRoom)]->transform().position());
      }
    }
    world_->Step();
    ++frame_;
  }

  int agentCount() const { return static_cast<int>(units_.size() + chasers_.size()); }
  NavMeshAgent* chaser(size_t i) const { return chasers_[i]; }
  size_t chaserCount() const { return chasers_.size(); }
  int rooms() const { return rooms_; }

 private:
  int rooms_;
  std::unique_ptr<engine::World> world_;
  engine::NavMeshSurface* surface_ = nullptr;
  std::vector<NavMeshAgent*> units_, chasers_;
  int64_t frame_ = 0;
};

// Kept out of line so that an instruction-count profile can be limited to the measured frames.
[[gnu::noinline]] void MeasuredFrame(CrowdedRooms& rooms) {
  rooms.Frame();
}

// A whole frame of navigation work: the requests and the agents' step.
void BM_CrowdedRoomFrame(benchmark::State& state) {
  CrowdedRooms rooms(static_cast<int>(state.range(0)));
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    MeasuredFrame(rooms);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["agents"] = rooms.agentCount();
  state.counters["median_us"] = Median(micros);
  state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_CrowdedRoomFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// One path query between random walkable points of the crowded room (doors as they stand).
void BM_PathQuery(benchmark::State& state) {
  CrowdedRooms rooms(static_cast<int>(state.range(0)));
  engine::Random::InitState(7);
  const float width = kRoomW * static_cast<float>(rooms.rooms());
  std::vector<std::pair<vec3, vec3>> pairs;
  while (pairs.size() < 512) {
    engine::NavMeshHit a, b;
    if (engine::NavMesh::SamplePosition(
            vec3(engine::Random::Range(0.0f, width), 0, engine::Random::Range(0.0f, kRoomD)), a, 1.0f, -1) &&
        engine::NavMesh::SamplePosition(
            vec3(engine::Random::Range(0.0f, width), 0, engine::Random::Range(0.0f, kRoomD)), b, 1.0f, -1))
      pairs.emplace_back(a.position, b.position);
  }
  engine::NavMeshPath path;
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(engine::NavMesh::CalculatePath(from, to, path));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_us"] = Median(micros);
  state.counters["p90_us"] = Percentile(micros, 0.9);
}
BENCHMARK(BM_PathQuery)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// An agent's full search to a far point (no sliding of the old end).
void BM_AgentFullRepath(benchmark::State& state) {
  CrowdedRooms rooms(1);
  engine::Random::InitState(11);
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    NavMeshAgent* a = rooms.chaser(i++ % rooms.chaserCount());
    const vec3 to(engine::Random::Range(1.0f, kRoomW - 1.0f), 0, engine::Random::Range(1.0f, kRoomD - 1.0f));
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(a->SetDestination(to));
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["median_us"] = Median(micros);
  state.counters["p90_us"] = Percentile(micros, 0.9);
}
BENCHMARK(BM_AgentFullRepath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
