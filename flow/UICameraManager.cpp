/*
 * Keeps a single instance alive across scene loads and destroys later copies.
 */
#include "flow/UICameraManager.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(UICameraManager, engine::Component, "UICameraManager")

void UICameraManager::OnCreate() {
  if (Instance.get() == nullptr) {
    Instance = this;
    engine::KeepAcrossLoads(&object());
  } else if (Instance.get() != this) {
    engine::Destroy(&object());
  }
}

void UICameraManager::OnDestroy() {
  // A destroyed copy must leave the surviving instance's handle alone.
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
