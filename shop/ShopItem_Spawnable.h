#pragma once
// A hat of the cosmetic shop: its model shows in the item's preview. The no-hat item has no model. Mystery
// hats are never shown in the shop; the mystery gift unlocks them.
#include "engine/object/Object.h"
#include "shop/ShopItem.h"

namespace game {

class ShopItem_Spawnable : public ShopItem {
  ENGINE_TYPE(ShopItem_Spawnable)
 public:
  static void Reflect(engine::FieldsBuilder<ShopItem_Spawnable>& b);

  bool _isMystery = false;
  engine::Ref<engine::Object> _objectToSpawn;
  engine::Ref<engine::Object> _previewParent;
  engine::Ref<engine::Object> _noItemImage;

  engine::Object* ObjectToSpawn() const { return _objectToSpawn.get(); }

  void Init() override;
};

}  // namespace game
