/*
 * A shop item that shows its model as a small preview under a parent object. The preview is built
 * on initialisation and rebuilt on unlocking, and its look depends on the lock state at that
 * moment. Selecting the item hands the source model, not the copy, to the shared displayer.
 */
#include "shop/EquipableItem.h"

#include "engine/kernel/World.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "shop/ShopPreviewDisplayer.h"

namespace game {

ENGINE_REGISTER(EquipableItem, ShopItem, "EquipableItem")

void EquipableItem::Reflect(engine::FieldsBuilder<EquipableItem>& b) {
  b.Field("EquipableItemPreviewParent", &EquipableItem::EquipableItemPreviewParent);
  b.Field("EquipableItemGO", &EquipableItem::EquipableItemGO);
}

void EquipableItem::Init() {
  ShopItem::Init();
  MakePreview();
}

void EquipableItem::MakePreview() {
  engine::Object* model = EquipableItemGO.get();
  engine::Object* parent = EquipableItemPreviewParent.get();
  if (model == nullptr || parent == nullptr) return;
  engine::Object* preview = engine::Instantiate(*model, parent);
  // Activated explicitly, so the copy shows even if its source model is kept inactive.
  preview->SetActive(true);
  preview->transform().SetLocalPosition(glm::vec3(0.0f));
  // glm takes w first, so this is the identity rotation.
  preview->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  preview->transform().SetLocalScale(glm::vec3(1.0f));
  if (IsUnlocked()) return;
  // A locked item keeps its shape but its renderers get an empty material list.
  for (engine::Renderer* renderer : preview->GetComponentsInChildren<engine::Renderer>(true))
    renderer->SetSharedMaterials(std::vector<engine::Material*>{});
}

void EquipableItem::Select() {
  ShopItem::Select();
  ShopPreviewDisplayer* preview = ShopPreviewDisplayer::Instance.get();
  if (preview != nullptr && EquipableItemGO.get() != nullptr)
    preview->DisplayEquipableItem(*EquipableItemGO.get(), IsUnlocked());
}

void EquipableItem::Unlock() {
  // The base call comes first because MakePreview reads IsUnlocked().
  ShopItem::Unlock();
  if (engine::Object* parent = EquipableItemPreviewParent.get()) {
    for (engine::Object* child : parent->children()) engine::Destroy(child);
  }
  MakePreview();
}

}  // namespace game
