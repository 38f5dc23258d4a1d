#pragma once
// The world's clocks as the current frame sees them. The frame loop advances them; Time reads them.
#include <cstdint>

namespace engine {

struct FrameTime {
  double time = 0;           // scaled game time
  double unscaledTime = 0;
  double realtime = 0;       // since the world was made; headless frames have a fixed length
  double delta = 0;          // scaled length of this frame
  double unscaledDelta = 0;
  double levelLoadTime = 0;  // game time when the active scene was loaded
  double fixedAccumulator = 0;
  float fixedDelta = 0.02f;
  float timeScale = 1.0f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
