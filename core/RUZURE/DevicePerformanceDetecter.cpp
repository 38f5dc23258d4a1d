/*
 * Times repeated software draws of a sphere and turns draws per millisecond into a stored quality
 * flag. StartDetectPerformance starts DetectRoutine, which launches MeasureRoutine and waits on
 * the static IsDetected. MeasureRoutine steps MeasureFrame at frame ends through _State 0 (set
 * up), 1 (measure) and 2 (done), and OnTestEnd then sets the flags that release the waiters. The
 * static flags mirror values kept through GameData; after a process start they show the stored
 * result only once GetIsDetected and GetIsLowQuality, or StartDetect, have read it.
 */
#include "core/RUZURE/DevicePerformanceDetecter.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "core/RUZURE/GameData.h"
#include "engine/log/Log.h"
#include "engine/media/Material.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/kernel/World.h"

namespace game::RUZURE {

ENGINE_REGISTER(DevicePerformanceDetecter, engine::Component, "DevicePerformanceDetecter")

namespace {

// Sums the intervals in the clock's own ticks and cuts to whole milliseconds only on reading, so
// two runs of 0.6 ms read as 1, not 0. A repeated Start keeps the first start time and a repeated
// Stop adds nothing.
class SteadyStopwatch final : public IStopwatch {
 public:
  void Start() override {
    if (!running_) start_ = std::chrono::steady_clock::now();
    running_ = true;
  }
  void Stop() override {
    if (running_) total_ += std::chrono::steady_clock::now() - start_;
    running_ = false;
  }
  std::int64_t ElapsedMilliseconds() const override {
    auto total = total_;
    if (running_) total += std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration total_{};
  bool running_ = false;
};

// A function-local static, created on first use and returned by reference so that
// SetStopwatchFactory can assign to it. While it is empty, NewStopwatch makes a SteadyStopwatch.
std::function<std::unique_ptr<IStopwatch>()>& Factory() {
  static std::function<std::unique_ptr<IStopwatch>()> factory;
  return factory;
}

std::function<void()>& BatchWork() {
  static std::function<void()> work;
  return work;
}

std::unique_ptr<IStopwatch> NewStopwatch() {
  if (Factory()) return Factory()();
  return std::make_unique<SteadyStopwatch>();
}

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

std::string ScoreText(float score) {
  // to_chars would write "inf" and "nan", so these are spelled out first. Infinity can really
  // occur: it is the score when the counted time is 0 ms.
  if (std::isinf(score)) return score > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(score)) return "NaN";
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, score);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The benchmark's log texts are spaced with no-break spaces.
const std::string kNbsp = "\u00A0";

// Where the probe is drawn, out of the way of every scene, and how far in front of it its view stands.
const glm::vec3 kProbePosition{0.0f, 0.0f, -10000.0f};
constexpr float kProbeViewDistance = 2.0f;

}  // namespace

MeshProbe::MeshProbe() : frame_(kFrameSize, kFrameSize) {
  const glm::vec3 eye = kProbePosition + glm::vec3(0.0f, 0.0f, kProbeViewDistance);
  painter_.viewProjection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 1000.0f) *
                            glm::lookAt(eye, kProbePosition, glm::vec3(0.0f, 1.0f, 0.0f));
  // The eye stands at z = -9998, which makes this (0, 0, -2), straight along the line of sight.
  painter_.lightDirection = kProbePosition - eye;
}

void MeshProbe::DrawBatch(const engine::Mesh* mesh, const glm::vec4& colour) {
  if (mesh == nullptr) return;
  // Drawn unrotated at the probe's place, each batch over a fresh depth.
  const glm::mat4 model = glm::translate(glm::mat4(1.0f), kProbePosition);
  painter_.Begin(frame_);
  for (int i = 0; i < DevicePerformanceDetecter::kDrawsPerBatch; ++i) painter_.Draw(*mesh, model, colour);
}

void DevicePerformanceDetecter::SetStopwatchFactory(std::function<std::unique_ptr<IStopwatch>()> factory) {
  Factory() = std::move(factory);
}

void DevicePerformanceDetecter::SetBatchWork(std::function<void()> work) {
  BatchWork() = std::move(work);
}

glm::vec4 DevicePerformanceDetecter::ProbeColour(const engine::Material* material) {
  return material && material->HasProperty("_Color") ? material->color() : glm::vec4(1.0f);
}

// The values kept through GameData stay, so a later GetIsDetected can turn IsDetected true again.
void DevicePerformanceDetecter::ResetStatics() {
  IsDetected = false;
  IsLowQuality = false;
  Factory() = nullptr;
  BatchWork() = nullptr;
  instance = nullptr;
}

void DevicePerformanceDetecter::StartDetectPerformance(std::function<void()> onDetected) {
  if (IsDetected) {
    if (onDetected) onDetected();
    return;
  }
  StartRoutine(DetectRoutine(std::move(onDetected)));
}

// Measures nothing: it reloads both flags from storage and calls back before returning, even when
// IsDetected comes out false.
void DevicePerformanceDetecter::StartDetect(std::function<void()> onDetected) {
  GetIsDetected();
  GetIsLowQuality();
  if (onDetected) onDetected();
}

bool DevicePerformanceDetecter::GetIsDetected() {
  IsDetected = GameData::GetBool(kDetectedKey, false);
  engine::Log::Info(std::string("Performance IsDetected = ") + BoolText(IsDetected));
  return IsDetected;
}

bool DevicePerformanceDetecter::GetIsLowQuality() {
  IsLowQuality = GameData::GetBool(kLowQualityKey, false);
  engine::Log::Info(std::string("Performance IsLowQuality = ") + BoolText(IsLowQuality));
  return IsLowQuality;
}

void DevicePerformanceDetecter::SetIsDetected() {
  GameData::SetBool(kDetectedKey, true);
  IsDetected = true;
  engine::Log::Info(std::string("Performance SetIsDetected ") + BoolText(true));
}

void DevicePerformanceDetecter::SetIsLowQuality(bool isLow) {
  GameData::SetBool(kLowQualityKey, isLow);
  IsLowQuality = isLow;
  engine::Log::Info(std::string("Performance SetIsLowQuality ") + BoolText(isLow));
}

// Runs without a suspension point, so a routine waiting on IsDetected resumes with IsLowQuality
// already decided. The comparison is strict: a score of exactly 120 counts as normal, and so does
// Infinity.
void DevicePerformanceDetecter::OnTestEnd() {
  SetIsDetected();
  SetIsLowQuality(TestScore < kLowQualityScore);
  if (engine::Object* probe = obj.get()) engine::Destroy(probe);
  obj = nullptr;
}

// The callback is taken by value so that it lives in the coroutine's frame for as long as the wait
// lasts.
engine::Routine DevicePerformanceDetecter::DetectRoutine(std::function<void()> onDetected) {
  // A second request while one measurement runs only waits for it.
  if (!measuring_) {
    // Not cleared afterwards, so one component starts at most one measurement.
    measuring_ = true;
    StartRoutine(MeasureRoutine());
  }
  co_await engine::WaitUntil{[] { return IsDetected; }};
  if (onDetected) onDetected();
}

engine::Routine DevicePerformanceDetecter::MeasureRoutine() {
  co_await engine::EndOfFrame{};
  while (_State != 2) {
    MeasureFrame();
    if (_State != 2) co_await engine::EndOfFrame{};
  }
}

std::int64_t DevicePerformanceDetecter::MeasureBatches(const std::function<void()>& draw, int& batches) {
  const std::function<void()>& work = BatchWork() ? BatchWork() : draw;
  std::unique_ptr<IStopwatch> stopwatch = NewStopwatch();
  std::int64_t sum = 0;
  batches = 0;
  // The stopwatch is never reset, so each batch adds the running total of the frame: the quality threshold
  // was tuned with exactly this sum.
  do {
    // With batches of 5 ms the readings are 5, 10 and 15, the sum goes 5, 15, 30, and the loop
    // ends after three batches. A sum of exactly 16 still goes on. kMaxBatches ends the loop when
    // batches are too short to register.
    stopwatch->Start();
    work();
    stopwatch->Stop();
    sum += stopwatch->ElapsedMilliseconds();
    ++batches;
  } while (!(sum > kFrameBudgetMs || batches >= kMaxBatches));
  return sum;
}

std::string DevicePerformanceDetecter::BeginText() {
  return "Performance" + kNbsp + "test" + kNbsp + "begin----------------";
}

std::string DevicePerformanceDetecter::ResultText(std::int64_t totalMilliseconds, std::int32_t totalDraws,
                                                  float score) {
  return "Performance" + kNbsp + "test" + kNbsp + "draw" + kNbsp + "mesh" + kNbsp + "time(MS):" + kNbsp +
         std::to_string(totalMilliseconds / 10) + "," + kNbsp + "draw" + kNbsp + "times:" + kNbsp +
         std::to_string(totalDraws / 10) + "," + kNbsp + "score:" + kNbsp + ScoreText(score);
}

void DevicePerformanceDetecter::MeasureFrame() {
  if (_State == 0) {
    engine::Log::Info(BeginText());
    _State = 1;
    engine::Object* probe = engine::Object::Create("Sphere");
    probe->AddComponent<engine::MeshFilter>()->mesh = "Sphere";
    auto* renderer = probe->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create("Standard");
    material->SetMainColor(glm::vec4(1.0f));
    renderer->SetSharedMaterial(material);
    // The object only supplies the mesh and material; the timed draws go through probe_ instead.
    probe->SetActive(false);
    obj = probe;
    mesh = engine::Mesh::Builtin(probe->GetComponent<engine::MeshFilter>()->sharedMesh());
    mat = material;
    // Setting up takes a step of its own, so its cost stays out of the timing and eleven measured
    // frames need twelve calls.
    return;
  }
  if (_State != 1) return;
  int batches = 0;
  const glm::vec4 colour = ProbeColour(mat.get());
  const std::int64_t sum = MeasureBatches([this, &colour] { probe_.DrawBatch(mesh, colour); }, batches);
  _TotalDrawTimes += kDrawsPerBatch * batches;
  _TotalDrawMilliseconds += sum;
  // Recomputed over all frames so far. Three 5 ms batches in a frame give 300 draws over 30
  // counted ms, a score of 10, which is low quality. The division is in floating point, so a total
  // of 0 ms gives Infinity.
  TestScore =
      static_cast<float>(static_cast<double>(_TotalDrawTimes) / static_cast<double>(_TotalDrawMilliseconds));
  ++_FrameCount;
  if (_FrameCount >= kMeasuringFrames) {
    engine::Log::Info(ResultText(_TotalDrawMilliseconds, _TotalDrawTimes, TestScore));
    _State = 2;
    OnTestEnd();
  }
}

}  // namespace game::RUZURE
