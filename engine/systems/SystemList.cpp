// The systems every world is made with. Each row makes one system, in this order, and names the frame
// phases it works in (exactly the hooks it overrides: the build checks); within a phase, systems run in the
// order of the rows. The phases themselves run in the frame order of engine/kernel/FrameLoop.h.
#include "engine/anim/AnimationSystem.h"
#include "engine/device/DevicePoller.h"
#include "engine/input/InputState.h"
#include "engine/kernel/Systems.h"
#include "engine/media/MediaSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventRouter.h"

namespace engine {

void InstallSystems(Systems& systems) {
  using P = SystemPhase;
  // Input: the device services' answers of the last frame, then the window's events, so they are in the
  // picture the input system takes next; the interface then turns that picture's touches into presses.
  systems.Add<DevicePoller, Phases(P::Input)>();
  systems.Add<RenderSystem, P::Input | P::Draw>();
  systems.Add<InputState, Phases(P::Input)>();
  systems.Add<EventRouter, Phases(P::Input)>();
  // Each fixed step, after the fixed updates: bodies move, pairs are found, contacts and triggers delivered.
  systems.Add<PhysicsWorld, Phases(P::FixedStep)>();
  // Tweens after the routines; a tween made this frame with no length ends at the frame's end.
  systems.Add<TweenManager, P::Tweens | P::FrameEnd>();
  // Animators, then navigation agents, then what plays on its own clock (audio, particles, and trails,
  // which sample where their object has moved to).
  systems.Add<AnimationSystem, Phases(P::Animation)>();
  systems.Add<NavSystem, Phases(P::Animation)>();
  systems.Add<MediaSystem, Phases(P::Animation)>();
}

}  // namespace engine
