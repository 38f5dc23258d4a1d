/*
 * Steps a small state machine once per drawn frame from the routine that OnStart launches: _State
 * 0 logs the opening text, 1 measures and adds up, and 2 ends the loop.
 */
#include "core/CheckDevice.h"

#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(CheckDevice, engine::Component, "CheckDevice")

void CheckDevice::Reflect(engine::FieldsBuilder<CheckDevice>& b) {
  b.Field("mesh", &CheckDevice::mesh);
  b.Field("mat", &CheckDevice::mat);
}

using Detecter = RUZURE::DevicePerformanceDetecter;

void CheckDevice::OnStart() {
  StartRoutine(AfterEachFrame());
}

engine::Routine CheckDevice::AfterEachFrame() {
  // End of frame is after drawing, which is where a camera's after-render step runs.
  while (_State != 2) {
    co_await engine::EndOfFrame{};
    OnPostRender();
  }
}

void CheckDevice::OnPostRender() {
  if (_State == 0) {
    engine::Log::Info(Detecter::BeginText());
    _State = 1;
    // The first frame only logs, so measuring begins with the next one.
    return;
  }
  if (_State != 1) return;
  int batches = 0;
  const engine::Mesh* drawn = engine::Mesh::Builtin(mesh);
  const glm::vec4 colour = Detecter::ProbeColour(mat.get());
  const std::int64_t sum = Detecter::MeasureBatches([&] { probe_.DrawBatch(drawn, colour); }, batches);
  _TotalDrawTimes += Detecter::kDrawsPerBatch * batches;
  _TotalDrawMilliseconds += sum;
  // Both totals run over all measured frames, so the score is the overall draws per millisecond
  // and not an average of frame scores: 2000 draws in 50 ms give 40.
  TestScore =
      static_cast<float>(static_cast<double>(_TotalDrawTimes) / static_cast<double>(_TotalDrawMilliseconds));
  ++_FrameCount;
  if (_FrameCount >= Detecter::kMeasuringFrames) {
    engine::Log::Info(Detecter::ResultText(_TotalDrawMilliseconds, _TotalDrawTimes, TestScore));
    _State = 2;
  }
}

}  // namespace game
