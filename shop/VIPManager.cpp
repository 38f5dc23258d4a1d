/*
 * Keeps one VIP flag in step with its stored copy. The first instance survives scene loads and
 * reads the flag at start; SetVIP announces, assigns and stores, then runs Initialize.
 */
#include "shop/VIPManager.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(VIPManager, engine::Component, "VIPManager")

void VIPManager::OnCreate() {
  if (VIPManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void VIPManager::OnStart() {
  if (Instance.get() != this) return;
  Initialize();
}

void VIPManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void VIPManager::SetVIP(bool state) {
  if (state != isVIP) OnVIPStateChanged.Raise(state);
  isVIP = state;
  ZqPlayerPrefs::SetInt(kVIPKey, state ? 1 : 0);
  // Reading back the value just stored finds isVIP equal to it, so nothing is announced twice; the
  // call serves to set isInitialized.
  Initialize();
}

void VIPManager::Initialize() {
  const int stored = ZqPlayerPrefs::GetInt(kVIPKey, 0);
  if (stored == 0) {
    if (isVIP) OnVIPStateChanged.Raise(false);
    isVIP = false;
  } else if (stored == 1) {
    if (!isVIP) OnVIPStateChanged.Raise(true);
    isVIP = true;
  }
  isInitialized = true;
}

void VIPManager::SetIsVIP(bool value) {
  if (value != isVIP) OnVIPStateChanged.Raise(value);
  isVIP = value;
}

}  // namespace game
