#include "ui/TweenBootstrap.h"

#include "engine/kernel/World.h"
namespace game {

ENGINE_REGISTER(TweenBootstrap, engine::Component, "TweenBootstrap")

void TweenBootstrap::OnCreate() {
  if (TweenBootstrap* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  // The engine's tween service lives with the world and runs with its default settings from the first frame,
  // so there is nothing more to start.
}

void TweenBootstrap::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
