// The frame loop's own cost over many components. Each frame here has exactly one fixed step (the fixed step
// is the frame's length), so the bare loop below makes the same calls a frame makes: every component's fixed
// update, update and late update through the base class. A frame should cost little more than that loop;
// components that override no step should cost nothing.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/kernel/World.h"
#include "engine/object/Component.h"

namespace {

constexpr int kComponents = 10000;

class Busy : public engine::Component {
 public:
  const engine::TypeInfo& GetType() const override { return engine::Component::StaticType(); }
  float accumulated = 0;
  int wakes = 0;
  void OnUpdate() override { accumulated += 0.5f; }
  engine::Routine Wait() {
    for (;;) {
      co_await engine::WaitSeconds{0.25f};
      ++wakes;
    }
  }
};

class Stepping : public engine::Component {
 public:
  const engine::TypeInfo& GetType() const override { return engine::Component::StaticType(); }
  float fixed = 0, update = 0, late = 0;
  void OnFixedUpdate() override { fixed += 0.25f; }
  void OnUpdate() override { update += 0.5f; }
  void OnLateUpdate() override { late += 1.0f; }
};

class Idle : public engine::Component {
 public:
  const engine::TypeInfo& GetType() const override { return engine::Component::StaticType(); }
  float value = 0;
};

engine::WorldOptions OneFixedStepPerFrame() {
  engine::WorldOptions options;
  options.frameSeconds = 1.0 / 50.0;
  options.fixedDeltaTime = 0.02f;
  return options;
}

// 10,000 components, each updating and owning a routine that waits on WaitSeconds.
void BM_FrameWith10000Components(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kComponents; ++i) {
    auto* b = engine::Object::Create("busy")->AddComponent<Busy>();
    b->StartRoutine(b->Wait());
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

template <class T>
std::vector<engine::Component*> Populate() {
  std::vector<engine::Component*> all;
  for (int i = 0; i < kComponents; ++i) all.push_back(engine::Object::Create("c")->AddComponent<T>());
  return all;
}

// One frame of the world with 10,000 components of T: Stepping overrides a fixed update, an update and a
// late update; Idle overrides no step.
template <class T>
void BM_FrameWith10000(benchmark::State& state) {
  engine::World world(OneFixedStepPerFrame());
  Populate<T>();
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK_TEMPLATE(BM_FrameWith10000, Stepping)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FrameWith10000, Idle)->Unit(benchmark::kMicrosecond);

// The calls a frame of Stepping components makes, as a bare loop of virtual calls: what that frame is
// measured against.
void BM_BareLoopOf10000Stepping(benchmark::State& state) {
  engine::World world(OneFixedStepPerFrame());
  std::vector<engine::Component*> all = Populate<Stepping>();
  for (auto _ : state) {
    for (engine::Component* c : all) c->OnFixedUpdate();
    for (engine::Component* c : all) c->OnUpdate();
    for (engine::Component* c : all) c->OnLateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BareLoopOf10000Stepping)->Unit(benchmark::kMicrosecond);

// A frame of a world holding nothing: the floor under the frames above.
void BM_EmptyFrame(benchmark::State& state) {
  engine::World world(OneFixedStepPerFrame());
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
