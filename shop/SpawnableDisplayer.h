#pragma once
// A hat spawn point of a dressed model: it shows the hat the cosmetic shop has selected.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "shop/ItemCategory.h"

namespace game {

class SpawnableDisplayer : public engine::Component {
  ENGINE_TYPE(SpawnableDisplayer)
 public:
  static void Reflect(engine::FieldsBuilder<SpawnableDisplayer>& b);

  ShopCategoryItem _displayCategory = ShopCategoryItem::HAT;

  void UpdateDisplay();
};

}  // namespace game
