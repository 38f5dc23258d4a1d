#pragma once
// Measures once per process how fast the device draws a simple mesh and sorts it into low or normal
// quality. Eleven measuring frames, each stepped at the end of its frame (also headless, so the loader that
// waits for IsDetected always goes on). Every draw is real: the built-in sphere goes through the engine's
// software renderer into a small picture of the probe's own, so the time measured is this machine's. The
// stopwatch and the timed work are injectable so the rule can be checked exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Handle.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPainter.h"
#include "engine/kernel/Routine.h"
#include "publisher/RUZURE/MonoSingleton.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace game::RUZURE {

// Whole-millisecond elapsed time accumulated over every start/stop pair since it was made.
class IStopwatch {
 public:
  virtual ~IStopwatch() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual std::int64_t ElapsedMilliseconds() const = 0;
};

// The work one batch times: a mesh drawn a hundred times at the probe's place, far from every scene, into
// a small picture that looks at it from in front, so its triangles are filled and not only transformed.
class MeshProbe {
 public:
  static constexpr int kFrameSize = 64;
  MeshProbe();
  // Nothing without a mesh.
  void DrawBatch(const engine::Mesh* mesh, const glm::vec4& colour);
  const engine::FrameBuffer& frame() const { return frame_; }

 private:
  engine::FrameBuffer frame_;
  engine::MeshPainter painter_;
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
  // The probe's mesh and material, taken from the probe object when the measurement sets up.
  const engine::Mesh* mesh = nullptr;
  std::shared_ptr<engine::Material> mat;

  void StartDetectPerformance(std::function<void()> onDetected);
  static void StartDetect(std::function<void()> onDetected);
  static bool GetIsDetected();
  static bool GetIsLowQuality();
  static void SetIsDetected();
  static void SetIsLowQuality(bool isLow);
  void OnTestEnd();

  // The stopwatch each measuring frame makes; a steady clock unless a test sets another. Null restores it.
  static void SetStopwatchFactory(std::function<std::unique_ptr<IStopwatch>()> factory);
  // The work each batch times in place of the real draw, for tests of the rule; null restores the draw.
  static void SetBatchWork(std::function<void()> work);
  // One measuring frame's batches of `draw` (kDrawsPerBatch draws), timed by a new stopwatch: stops after
  // the first batch that takes the frame's sum over kFrameBudgetMs, or at kMaxBatches. Returns the sum.
  static std::int64_t MeasureBatches(const std::function<void()>& draw, int& batches);
  // The colour a probe material draws in: its main colour, else white.
  static glm::vec4 ProbeColour(const engine::Material* material);
  // The result line, spaced as the benchmark's texts are.
  static std::string ResultText(std::int64_t totalMilliseconds, std::int32_t totalDraws, float score);
  static std::string BeginText();

  // Process start state of the two flags, the stopwatch and the batch work, for tests.
  static void ResetStatics();

  // The picture of the probe's last draw.
  const engine::FrameBuffer& probeFrame() const { return probe_.frame(); }

 private:
  engine::Routine DetectRoutine(std::function<void()> onDetected);
  engine::Routine MeasureRoutine();
  void MeasureFrame();

  bool measuring_ = false;
  MeshProbe probe_;
};

}  // namespace game::RUZURE
