#pragma once
// A colour of the cosmetic shop: the model is tinted with it.
#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "shop/ShopItem.h"

namespace game {

class ShopItem_Color : public ShopItem {
  ENGINE_TYPE(ShopItem_Color)
 public:
  static void Reflect(engine::FieldsBuilder<ShopItem_Color>& b);

  engine::Ref<engine::Image> _shopPreviewImage;
  glm::vec4 _color{1.0f};

  glm::vec4 Color() const { return _color; }

  void OnStart() override;
  void Action() override;
};

}  // namespace game
