#pragma once
// Measures once per process how fast the device draws a simple mesh and sorts it into low or normal
// quality. Eleven measuring frames, each stepped at the end of its frame (also headless, so the loader that
// waits for IsDetected always goes on). The stopwatch is injectable so the rule can be checked exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Handle.h"
#include "engine/kernel/Routine.h"
#include "publisher/RUZURE/MonoSingleton.h"

namespace engine {
class Object;
}

namespace game::RUZURE {

// Whole-millisecond elapsed time accumulated over every start/stop pair since it was made.
class IStopwatch {
 public:
  virtual ~IStopwatch() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual std::int64_t ElapsedMilliseconds() const = 0;
};

class DevicePerformanceDetecter : public MonoSingleton<DevicePerformanceDetecter> {
 public:
  ENGINE_TYPE(DevicePerformanceDetecter)

 public:
  static constexpr const char* kDetectedKey = "DevicePerformanceChecker.IsDetected";
  static constexpr const char* kLowQualityKey = "DevicePerformanceChecker.IsLowQuality";
  static constexpr float kLowQualityScore = 120.0f;
  static constexpr int kDrawsPerBatch = 100;
  static constexpr int kMaxBatches = 1000;
  static constexpr std::int64_t kFrameBudgetMs = 16;
  static constexpr int kMeasuringFrames = 11;

  static inline bool IsDetected = false;
  static inline bool IsLowQuality = false;

  float TestScore = 0;
  std::int32_t _TotalDrawTimes = 0;
  std::int64_t _TotalDrawMilliseconds = 0;
  int _State = 0;
  int _FrameCount = 0;
  engine::Ref<engine::Object> obj;

  void StartDetectPerformance(std::function<void()> onDetected);
  static void StartDetect(std::function<void()> onDetected);
  static bool GetIsDetected();
  static bool GetIsLowQuality();
  static void SetIsDetected();
  static void SetIsLowQuality(bool isLow);
  void OnTestEnd();

  // The stopwatch each measuring frame makes; a steady clock unless a test sets another. Null restores it.
  static void SetStopwatchFactory(std::function<std::unique_ptr<IStopwatch>()> factory);
  // One measuring frame's batches of kDrawsPerBatch draws of `draw`, timed by a new stopwatch: stops after
  // the first batch that takes the frame's sum over kFrameBudgetMs, or at kMaxBatches. Returns the sum.
  static std::int64_t MeasureBatches(const std::function<void()>& draw, int& batches);
  // The result line, spaced as the benchmark's texts are.
  static std::string ResultText(std::int64_t totalMilliseconds, std::int32_t totalDraws, float score);
  static std::string BeginText();

  // Process start state of the two flags and the stopwatch, for tests.
  static void ResetStatics();

  // Meshes drawn so far (headless, a draw costs nothing but is counted).
  std::int64_t meshesDrawn() const { return meshesDrawn_; }

 private:
  engine::Routine DetectRoutine(std::function<void()> onDetected);
  engine::Routine MeasureRoutine();
  void MeasureFrame();
  void DrawMesh();

  std::int64_t meshesDrawn_ = 0;
  bool measuring_ = false;
};

}  // namespace game::RUZURE
