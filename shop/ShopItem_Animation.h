#pragma once
// A victory animation of the cosmetic shop: the animator trigger the dressed model fires.
#include <string>

#include "shop/ShopItem.h"

namespace game {

class ShopItem_Animation : public ShopItem {
  ENGINE_TYPE(ShopItem_Animation)
 public:
  static void Reflect(engine::FieldsBuilder<ShopItem_Animation>& b);

  std::string _animationName;

  const std::string& AnimationName() const { return _animationName; }
};

}  // namespace game
