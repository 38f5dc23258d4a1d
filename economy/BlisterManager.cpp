#include "economy/BlisterManager.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(BlisterManager, engine::Component, "BlisterManager")

void BlisterManager::Reflect(engine::FieldsBuilder<BlisterManager>& b) {
  b.Field("commonBlister", &BlisterManager::commonBlister)
      .Field("epicBlister", &BlisterManager::epicBlister)
      .Field("legendaryBlister", &BlisterManager::legendaryBlister);
}

void BlisterManager::OnCreate() {
  if (BlisterManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void BlisterManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

Blister* BlisterManager::FindBlister(Blister::Type type) const {
  switch (type) {
    case Blister::Type::Legendary:
      return legendaryBlister.get();
    case Blister::Type::Epic:
      return epicBlister.get();
    default:
      return commonBlister.get();
  }
}

}  // namespace game
