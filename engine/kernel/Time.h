#pragma once
// Frame time as the game reads it. Values come from the current World.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();           // scaled length of this frame (0 at time scale 0)
  static float unscaledDeltaTime();   // real length of this frame
  static float time();                // scaled seconds since start
  static float unscaledTime();        // unscaled seconds since start
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();  // scaled seconds since the active scene was loaded
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static bool inFixedStep();
};

}  // namespace engine
