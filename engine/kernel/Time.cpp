/*
 * Reads and sets the clock of the current world; without a World every call throws. The float
 * getters narrow the stored values, while the AsDouble ones return them in full.
 */
#include "engine/kernel/Time.h"

#include "engine/kernel/World.h"

namespace engine {

namespace {
World::TimeState& T() { return World::Current().time(); }
}  // namespace

float Time::deltaTime() {
  auto& t = T();
  // Inside a fixed step this is the step's length, so the same movement code works in both kinds
  // of update.
  return t.inFixedStep ? t.fixedDelta : static_cast<float>(t.delta);
}
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDelta); }
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
// Subtracted before narrowing, which keeps small differences exact late in a long run.
float Time::timeSinceLevelLoad() { return static_cast<float>(T().time - T().levelLoadTime); }
float Time::fixedDeltaTime() { return T().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds > 0) T().fixedDelta = seconds;
}
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so -1 freezes scaled time.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
int64_t Time::frameCount() { return T().frameCount; }
bool Time::inFixedStep() { return T().inFixedStep; }

}  // namespace engine
