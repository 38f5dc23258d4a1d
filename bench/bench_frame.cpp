// One frame of 10,000 active components, each updating and owning a routine that waits on WaitSeconds.
#include <benchmark/benchmark.h>

#include "engine/object/Component.h"
#include "engine/time/World.h"

namespace {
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

void BM_FrameWith10000Components(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 10000; ++i) {
    auto* b = engine::Object::Create("busy")->AddComponent<Busy>();
    b->StartRoutine(b->Wait());
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
