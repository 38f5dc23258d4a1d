/*
 * Paints the item's preview in its colour at start and logs a press, leaving the rest to ShopItem.
 */
#include "shop/ShopItem_Color.h"

#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(ShopItem_Color, ShopItem, "ShopItem_Color")

void ShopItem_Color::Reflect(engine::FieldsBuilder<ShopItem_Color>& b) {
  b.Field("_shopPreviewImage", &ShopItem_Color::_shopPreviewImage);
  b.Field("_color", &ShopItem_Color::_color);
}

void ShopItem_Color::OnStart() {
  // The base call binds the button; without it a press would not reach Action.
  ShopItem::OnStart();
  if (engine::Image* preview = _shopPreviewImage.get()) preview->color = _color;
}

void ShopItem_Color::Action() {
  Select();
  engine::Log::Info("CLICKED ON COLOR");
}

}  // namespace game
