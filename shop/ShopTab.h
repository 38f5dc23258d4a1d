#pragma once
// A category tab of the cosmetic shop; a click tells the shop which category to show.
#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "shop/ItemCategory.h"

namespace game {

class ShopTab : public engine::Component {
  ENGINE_TYPE(ShopTab)
 public:
  static void Reflect(engine::FieldsBuilder<ShopTab>& b);

  using OnTabSelected = engine::Event<ShopTab*>;
  static inline OnTabSelected OnTabSelectedEvent;

  ShopCategoryItem _tabCategory = ShopCategoryItem::UNDEFINED;
  engine::Ref<engine::Image> _tabImage;

  void OnCreate() override;
  void OnStart() override;

  void OnTabClicked();
  void SetColor(const glm::vec4& colour);
  ShopCategoryItem TabCategory() const { return _tabCategory; }
};

}  // namespace game
