#include "shop/PiggyBankManager.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(PiggyBankManager, engine::Component, "PiggyBankManager")

void PiggyBankManager::IncrementKillCount(bool shallSave, int quantity) {
  killCount += quantity;
  if (shallSave) SaveKillCount();
}

void PiggyBankManager::SaveKillCount() {
  ZqPlayerPrefs::SetInt(KillCountKey, killCount);
}

void PiggyBankManager::OnCreate() {
  if (PiggyBankManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
}

void PiggyBankManager::OnStart() {
  if (Instance.get() == this) Initialize();
}

void PiggyBankManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void PiggyBankManager::Initialize() {
  killCount = ZqPlayerPrefs::GetInt(KillCountKey, 0);
}

}  // namespace game
