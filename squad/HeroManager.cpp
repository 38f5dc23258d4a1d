#include "squad/HeroManager.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(HeroManager, engine::Component, "HeroManager")

void HeroManager::OnCreate() {
  if (HeroManager* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  engine::KeepAcrossLoads(&object());
  for (const auto& ref : listSkins)
    if (SkinScript_Hero* skin = ref.get()) skin->Init();
  for (const auto& perk : listPerks)
    if (perk) perk->Init();
}

void HeroManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

PerksStats* HeroManager::GetPerks(int cloudId) const {
  for (const auto& perk : listPerks)
    if (perk && perk->ID_CloudSave() == cloudId) return perk.get();
  return nullptr;
}

SkinScript_Hero* HeroManager::GetSkin(int cloudID) const {
  for (const auto& ref : listSkins) {
    SkinScript_Hero* skin = ref.get();
    if (skin && skin->ID_CloudSave() == cloudID) return skin;
  }
  return nullptr;
}

int HeroManager::TotalLVLPerks() const {
  int total = 0;
  for (const auto& perk : listPerks)
    if (perk) total += perk->lvlPerks;
  return total;
}

bool HeroManager::PerksAvailable() const {
  for (const auto& perk : listPerks)
    if (perk && perk->lvlPerks < perk->lvlPerksMax) return true;
  return false;
}

}  // namespace game
