/*
 * Replaces everything under its own object with one active copy of the requested item, placed at
 * the local origin.
 */
#include "shop/ShopPreviewDisplayer.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(ShopPreviewDisplayer, engine::Component, "ShopPreviewDisplayer")

void ShopPreviewDisplayer::OnCreate() {
  Instance = this;
}

void ShopPreviewDisplayer::OnDestroy() {
  // Clears Instance only while it still points here, so a displayer created later stays
  // registered.
  if (Instance.get() == this) Instance = nullptr;
}

void ShopPreviewDisplayer::DisplayEquipableItem(const engine::Object& item, bool /*unlocked*/) {
  for (engine::Object* child : object().children()) engine::Destroy(child);
  engine::Object* preview = engine::Instantiate(item, &object());
  preview->SetActive(true);
  preview->transform().SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace game
