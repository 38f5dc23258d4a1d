#pragma once
// An item with a 3D preview beside its button; selected, it also shows in the shop's large preview. While
// it is locked its preview is drawn without its materials.
#include "engine/object/Object.h"
#include "shop/ShopItem.h"

namespace game {

class EquipableItem : public ShopItem {
  ENGINE_TYPE(EquipableItem)
 public:
  static void Reflect(engine::FieldsBuilder<EquipableItem>& b);

  engine::Ref<engine::Object> EquipableItemPreviewParent;
  engine::Ref<engine::Object> EquipableItemGO;

  void Init() override;
  void TryEquip() override {}
  void Select() override;
  void Unlock() override;

 private:
  void MakePreview();
};

}  // namespace game
