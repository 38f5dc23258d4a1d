#pragma once
// An item button of the cosmetic shop. Items are locked until drawn ("SHOP_" + the object's name = 1) or
// unlocked by default; selecting a locked one only shakes it, selecting an unlocked one makes it the
// category's saved choice.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class ItemCategory;

class ShopItem : public engine::Component {
  ENGINE_TYPE(ShopItem)
 public:
  static void Reflect(engine::FieldsBuilder<ShopItem>& b);

  static constexpr const char* kUnlockedPrefix = "SHOP_";

  engine::Ref<engine::Image> ButtonBackground;
  glm::vec4 SelectedColor{1.0f};
  glm::vec4 DeselectedColor{1.0f};
  engine::Ref<engine::Object> _lockedImage;
  bool _isUnlockByDefault = false;
  engine::Ref<ItemCategory> _parentCategory;

  void OnCreate() override;
  void OnStart() override;

  virtual void Init();
  // Bound to the item's button.
  virtual void Action();
  virtual void TryEquip() {}
  virtual void Deselect();
  virtual void Select();
  virtual void Unlock();

  std::string Key_Unlocked() const { return kUnlockedPrefix + object().name(); }
  std::string UniqueID() const { return object().name(); }
  bool IsUnlocked() const;
  void SetShopItemCategory(ItemCategory* category);
};

}  // namespace game
