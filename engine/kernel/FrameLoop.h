#pragma once
// One frame of a world, in this order (the frame order the whole engine keeps):
//   1 input, 2 pending starts, 3 fixed steps (OnFixedUpdate, then the physics step and its events),
//   4 OnUpdate, 5 calls scheduled by name, 6 routines, 7 tweens, 8 animators and navigation agents,
//   9 OnLateUpdate, 10 drawing, 11 end-of-frame routines, 12 the destroy queue, 13 a requested scene switch.
// Systems take part in phases 1, 3, 7, 8 and 10 and once more after 11 (the frame's end), in the order of the
// system list.
#include <optional>

#include "engine/kernel/FrameTime.h"

namespace engine {

class World;
struct WorldOptions;

class FrameLoop {
 public:
  FrameLoop(World& world, const WorldOptions& options);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  void Step(std::optional<double> unscaledSeconds);
  FrameTime& time() { return time_; }

 private:
  void AdvanceClocks(double unscaledSeconds);
  void RunFixedSteps();

  World& world_;
  const WorldOptions& options_;
  FrameTime time_;
};

}  // namespace engine
