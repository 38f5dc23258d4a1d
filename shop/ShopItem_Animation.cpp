/*
 * Adds one reflected string to ShopItem; pressing, selecting and unlocking are inherited
 * unchanged.
 */
#include "shop/ShopItem_Animation.h"

namespace game {

ENGINE_REGISTER(ShopItem_Animation, ShopItem, "ShopItem_Animation")

void ShopItem_Animation::Reflect(engine::FieldsBuilder<ShopItem_Animation>& b) {
  b.Field("_animationName", &ShopItem_Animation::_animationName);
}

}  // namespace game
