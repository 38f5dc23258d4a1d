#pragma once
// One category of the cosmetic shop (hats, animations or colours): its items, the one selected, and the
// small file in which the selection is kept. The file holds the selection of every category, one compact
// JSON object after the other ({"ShopCategoryItem":2,"SavedItemID":"..."}); each category reads only its
// own entry. A file that names no item of the category falls back to the category's default item.
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class ShopItem;

enum class ShopCategoryItem { UNDEFINED = 0, HAT = 1, ANIMATION = 2, COLOR = 3 };

// The enumerator's name ("HAT"); also the name of the category's selection file.
std::string ShopCategoryItemName(ShopCategoryItem category);

// One entry of a selection file.
struct DictionaryToJson {
  game::ShopCategoryItem ShopCategoryItem = game::ShopCategoryItem::UNDEFINED;
  std::string SavedItemID;

  // {"ShopCategoryItem":<number>,"SavedItemID":"<id>"}, without spaces.
  std::string ToJson() const;
};

class ItemCategory : public engine::Component {
  ENGINE_TYPE(ItemCategory)
 public:
  static void Reflect(engine::FieldsBuilder<ItemCategory>& b);

  static inline engine::Event<> OnCategoryInitializedEvent;

  ShopCategoryItem _itemCategory = ShopCategoryItem::UNDEFINED;
  std::vector<engine::Ref<ShopItem>> _items;
  engine::Ref<ShopItem> _currentlySelectedItem;
  std::string _pathSavedItem;

  void OnCreate() override;

  // Called by the shop when it starts: items told their category, the saved selection restored and
  // selected again, then the category hides until its tab shows it.
  void Init();
  // Selects the item; an unlocked one becomes the saved selection of the category.
  void Select(ShopItem& item);
  void SelectAlreadyEquippedItem();
  void DeletePrefs();

  ShopCategoryItem ShopItemCategory() const { return _itemCategory; }
  const std::vector<engine::Ref<ShopItem>>& Items() const { return _items; }
  ShopItem* CurrentlySelectedItem() const;
  const std::string& PathSavedItem() const { return _pathSavedItem; }

 private:
  // Where the selection file lives: the data folder, under the category's name.
  std::string SelectionFile();
  void WriteSelectionFile();
  ShopItem* DefaultItem() const;
  ShopItem* ItemWithId(const std::string& id) const;
  // The ID this category's entry names in the file's text; empty when it has none.
  std::string SavedIdIn(const std::string& text) const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ShopCategoryItem, {"UNDEFINED", game::ShopCategoryItem::UNDEFINED},
                  {"HAT", game::ShopCategoryItem::HAT}, {"ANIMATION", game::ShopCategoryItem::ANIMATION},
                  {"COLOR", game::ShopCategoryItem::COLOR})
