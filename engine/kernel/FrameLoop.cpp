#include "engine/kernel/FrameLoop.h"

#include "engine/kernel/World.h"

namespace engine {

FrameLoop::FrameLoop(World& world, const WorldOptions& options) : world_(world), options_(options) {
  time_.fixedDelta = options.fixedDeltaTime;
}

void FrameLoop::Step(std::optional<double> unscaledSeconds) {
  AdvanceClocks(unscaledSeconds.value_or(options_.frameSeconds));
  Systems& systems = world_.systems();
  ComponentSteps& steps = world_.steps();
  systems.Run(SystemPhase::Input);            // 1
  steps.RunPendingStarts();                   // 2
  RunFixedSteps();                            // 3
  steps.RunUpdates();                         // 4
  world_.calls().RunDue();                    // 5
  world_.routines().RunDue();                 // 6
  systems.Run(SystemPhase::Tweens);           // 7
  systems.Run(SystemPhase::Animation);        // 8
  steps.RunLateUpdates();                     // 9
  systems.Run(SystemPhase::Draw);             // 10
  world_.routines().RunEndOfFrame();          // 11
  systems.Run(SystemPhase::FrameEnd);
  world_.lifecycle().RunDestroyQueue();       // 12
  world_.scenes().SwitchIfRequested();        // 13
}

void FrameLoop::AdvanceClocks(double dt) {
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.unscaledDelta = dt;
  time_.delta = dt * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += dt;
  time_.realtime += dt;
}

// As many fixed steps as scaled time allows (none at time scale 0), each running the fixed updates and then
// the physics step with its contact and trigger events.
void FrameLoop::RunFixedSteps() {
  time_.fixedAccumulator += time_.delta;
  int steps = 0;
  const double fixed = time_.fixedDelta;
  while (time_.fixedAccumulator + 1e-9 >= fixed && fixed > 0) {
    time_.fixedAccumulator -= fixed;
    if (++steps > options_.maxFixedStepsPerFrame) {
      time_.fixedAccumulator = 0;  // a long stall: drop the backlog rather than spiral
      break;
    }
    time_.inFixedStep = true;
    world_.steps().RunFixedUpdates();
    world_.systems().Run(SystemPhase::FixedStep, time_.fixedDelta);
    time_.inFixedStep = false;
  }
}

}  // namespace engine
