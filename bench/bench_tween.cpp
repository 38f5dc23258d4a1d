// Cost of the tween phase with 500 live tweens of mixed kinds (moves, rotations, scales, punches, shakes,
// jumps, plain values, sequences), and a count of heap allocations made while frames run: the pool and
// the update list are meant to make a frame allocation-free once the tweens exist.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/object/Object.h"
#include "engine/kernel/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
// Out of line so the compiler does not pair the inlined free with operator new and warn about a mismatch.
[[gnu::noinline]] void FreeBlock(void* p) noexcept {
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  FreeBlock(p);
}
void operator delete[](void* p) noexcept {
  FreeBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
  FreeBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  FreeBlock(p);
}

namespace {

constexpr int kTweens = 500;

// 500 endless tweens: 50 objects carry seven transform tweens each, plus 100 value tweens and 50 sequences.
struct Scene500 {
  engine::World world;
  std::vector<float> values = std::vector<float>(200, 0.0f);

  Scene500() {
    using engine::LoopType;
    for (int i = 0; i < 50; ++i) {
      engine::Object* o = engine::Object::Create("tweened");
      engine::Transform& t = o->transform();
      engine::DOLocalMove(t, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
      engine::DOLocalRotate(t, {0, 0, 360}, 2.0f, engine::RotateMode::FastBeyond360).SetLoops(-1);
      engine::DOScale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(engine::Ease::OutBack);
      engine::DOPunchScale(t, glm::vec3(0.1f), 0.3f, 10, 1).SetLoops(-1);
      engine::DOShakePosition(t, 0.5f, 0.1f, 30).SetLoops(-1);
      engine::DOJump(t, {0, 0, 5}, 1.0f, 2, 1.0f).SetLoops(-1, LoopType::Yoyo);
      engine::DOMoveX(t, 10, 0.7f).SetLoops(-1, LoopType::Incremental).SetUpdate(true);
    }
    for (int i = 0; i < 100; ++i) {
      float* v = &values[static_cast<size_t>(i)];
      engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                         0.25f + 0.01f * static_cast<float>(i))
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(engine::Ease::InOutSine);
    }
    for (int i = 0; i < 50; ++i) {
      float* a = &values[static_cast<size_t>(100 + 2 * i)];
      float* b = &values[static_cast<size_t>(101 + 2 * i)];
      auto seq = engine::Tweens::NewSequence();
      seq.Append(engine::Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.2f))
          .Join(engine::Tweens::To([b] { return *b; }, [b](float x) { *b = x; }, 2.0f, 0.3f))
          .AppendInterval(0.1f)
          .AppendCallback([] {})
          .SetLoops(-1, LoopType::Restart);
    }
    world.Steps(3);  // every tween started, every record warm
  }
};

void Report(benchmark::State& state, long long allocations) {
  state.counters["tweens"] = static_cast<double>(engine::TweenManager::Get().liveCount());
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The tween phase alone: what the manager costs per frame.
void BM_TweenPhase500(benchmark::State& state) {
  Scene500 scene;
  auto& manager = engine::TweenManager::Get();
  gAllocations = 0;
  gCounting = true;
  for (auto _ : state) {
    manager.OnTweens();
    benchmark::ClobberMemory();
  }
  gCounting = false;
  Report(state, gAllocations.load());
}
BENCHMARK(BM_TweenPhase500);

// A whole frame of a world whose only work is the 500 tweens.
void BM_WorldFrame500(benchmark::State& state) {
  Scene500 scene;
  gAllocations = 0;
  gCounting = true;
  for (auto _ : state) scene.world.Step(1.0 / 60.0);
  gCounting = false;
  Report(state, gAllocations.load());
}
BENCHMARK(BM_WorldFrame500);

}  // namespace

BENCHMARK_MAIN();
