/*
 * Shows one equipped object under the player's visual, replacing whatever was there. The component
 * created last becomes Instance, and one destroyed later clears Instance only if it still holds
 * it.
 */
#include "shop/PlayerEquipables.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(PlayerEquipables, engine::Component, "PlayerEquipables")

void PlayerEquipables::Reflect(engine::FieldsBuilder<PlayerEquipables>& b) {
  b.Field("_playerVisualParent", &PlayerEquipables::_playerVisualParent);
}

void PlayerEquipables::OnCreate() {
  Instance = this;
}

void PlayerEquipables::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void PlayerEquipables::SetEquipable(const engine::Object& equipable) {
  engine::Object* parent = _playerVisualParent.get();
  if (parent == nullptr) return;
  for (engine::Object* child : parent->children()) engine::Destroy(child);
  engine::Object* copy = engine::Instantiate(equipable, parent);
  // The source may be inactive, so the copy is switched on explicitly.
  copy->SetActive(true);
  copy->transform().SetLocalPosition(glm::vec3(0.0f));
  copy->transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
