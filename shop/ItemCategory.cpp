/*
 * Tracks which item of a category is selected and keeps that choice across runs. Init restores the
 * saved item, selects it and announces that the category is ready. Select changes the choice, and
 * the shop's exit event runs SelectAlreadyEquippedItem again, which drops a locked item that was
 * only being looked at. ShopManager holds the saved ids by category, and each category writes that
 * whole table to its own file, so Select updates the table before writing.
 */
#include "shop/ItemCategory.h"

#include <nlohmann/json.hpp>

#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/log/Log.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(ItemCategory, engine::Component, "ItemCategory")

void ItemCategory::Reflect(engine::FieldsBuilder<ItemCategory>& b) {
  b.Field("_itemCategory", &ItemCategory::_itemCategory);
  b.Field("_items", &ItemCategory::_items);
}

std::string ShopCategoryItemName(ShopCategoryItem category) {
  switch (category) {
    case ShopCategoryItem::UNDEFINED: return "UNDEFINED";
    case ShopCategoryItem::HAT: return "HAT";
    case ShopCategoryItem::ANIMATION: return "ANIMATION";
    case ShopCategoryItem::COLOR: return "COLOR";
  }
  // A value outside the enumeration yields its number, so SelectionFile still gets a name to use.
  return std::to_string(static_cast<int>(category));
}

std::string DictionaryToJson::ToJson() const {
  // The dump call adds the quotes and escapes the id. SavedIdIn only strips quotes and splits on
  // braces and commas, so ids must contain none of these.
  return "{\"ShopCategoryItem\":" + std::to_string(static_cast<int>(ShopCategoryItem)) +
         ",\"SavedItemID\":" + nlohmann::json(SavedItemID).dump() + "}";
}

namespace {

// The first run of decimal digits in the text, or -1.
int FirstNumber(const std::string& text) {
  const size_t start = text.find_first_of("0123456789");
  if (start == std::string::npos) return -1;
  const size_t end = text.find_first_not_of("0123456789", start);
  const std::string digits = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // Nine digits at most keep std::stoi within a 32-bit int; longer runs count as no number.
  return digits.size() > 9 ? -1 : std::stoi(digits);
}

// Empty pieces are kept: {a}{b} split on braces gives an empty piece, a, another empty one, b and
// a last empty one.
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (separators.find(c) != std::string::npos) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

}  // namespace

ShopItem* ItemCategory::CurrentlySelectedItem() const {
  return _currentlySelectedItem.get();
}

void ItemCategory::OnCreate() {
  ShopManager::OnShopExitEvent.Add([this] { SelectAlreadyEquippedItem(); }, this);
}

void ItemCategory::Init() {
  // Items learn their category before one of them is selected below.
  for (const auto& ref : _items)
    if (ShopItem* item = ref.get()) item->SetShopItemCategory(this);
  SelectAlreadyEquippedItem();
  if (ShopItem* current = _currentlySelectedItem.get()) current->Select();
  // Raised after the selection is settled, because a listener may read it straight away, as
  // EquipedItemsDisplayer does.
  OnCategoryInitializedEvent.Raise();
  object().SetActive(false);
}

void ItemCategory::Select(ShopItem& item) {
  for (const auto& ref : _items)
    if (ShopItem* other = ref.get(); other != nullptr && other != &item) other->Deselect();
  _currentlySelectedItem = &item;
  // A locked item becomes current in memory only, so the file still names the last unlocked one.
  if (item.IsUnlocked()) {
    ShopManager* shop = ShopManager::Instance();
    shop->SetSavedSelection(_itemCategory, item.UniqueID());
    WriteSelectionFile();
  }
  ShopManager::Instance()->UpdateShop();
}

std::string ItemCategory::SelectionFile() {
  // Also refreshes _pathSavedItem, which holds the bare name and not the full path.
  _pathSavedItem = ShopCategoryItemName(_itemCategory);
  return (engine::Paths::PersistentDataPath() / _pathSavedItem).string();
}

void ItemCategory::WriteSelectionFile() {
  std::string text;
  for (const auto& [category, id] : ShopManager::Instance()->SaveDictionnary())
    text += DictionaryToJson{category, id}.ToJson();
  // Replaced whole in one step, so a crash leaves the old selection or the new one.
  engine::Files::WriteAll(SelectionFile(), text);
}

ShopItem* ItemCategory::DefaultItem() const {
  // With several items flagged, the first in list order is taken.
  for (const auto& ref : _items)
    if (ShopItem* item = ref.get(); item != nullptr && item->_isUnlockByDefault) return item;
  return nullptr;
}

ShopItem* ItemCategory::ItemWithId(const std::string& id) const {
  for (const auto& ref : _items)
    if (ShopItem* item = ref.get(); item != nullptr && item->UniqueID() == id) return item;
  return nullptr;
}

// For {"ShopCategoryItem":2,"SavedItemID":"x7"} the first part gives 2, and the second loses its
// quotes and everything up to the first colon, leaving x7. If the category appears twice, the last
// entry wins.
std::string ItemCategory::SavedIdIn(const std::string& text) const {
  std::string found;
  for (const std::string& piece : Split(text, "{}")) {
    if (piece.empty()) continue;
    const std::vector<std::string> parts = Split(piece, ",");
    if (parts.size() < 2 || FirstNumber(parts[0]) != static_cast<int>(_itemCategory)) continue;
    std::string id;
    for (char c : parts[1])
      if (c != '"') id += c;
    const size_t colon = id.find(':');
    if (colon != std::string::npos) id = id.substr(colon + 1);
    engine::Log::Info(ShopCategoryItemName(_itemCategory) + " SAVED ITEM ID : " + id);
    found = id;
  }
  return found;
}

void ItemCategory::SelectAlreadyEquippedItem() {
  engine::Log::Info("SELECTING ALREADY EQUIPPED");
  const std::string file = SelectionFile();
  const std::string name = ShopCategoryItemName(_itemCategory);
  ShopItem* saved = nullptr;
  if (engine::Files::Exists(file)) {
    const std::optional<std::string> text = engine::Files::ReadText(file);
    saved = text ? ItemWithId(SavedIdIn(*text)) : nullptr;
    if (saved == nullptr)
      engine::Log::Error("The selection file " + file + " names no item of " + name + "; using the default item");
  }
  if (saved == nullptr) {
    // Only the field is set here; Select is not called, so the fallback is not written to the
    // file.
    _currentlySelectedItem = DefaultItem();
    if (_currentlySelectedItem.get() == nullptr)
      engine::Log::Error("YOU DID NOT SET WHICH ITEM SHOULD BE SELECTED BY DEFAULT IN THE ITEMS OF CATERGORY " +
                         name);
    ShopManager::Instance()->UpdateShop();
    engine::Log::Info("Returning");
    return;
  }
  _currentlySelectedItem = saved;
  ShopManager::Instance()->UpdateShop();
  engine::Log::Info(name + " " + saved->name());
}

// Removes the file only; the current selection and the shop's table stay as they are.
void ItemCategory::DeletePrefs() {
  const std::string file = SelectionFile();
  const std::string name = ShopCategoryItemName(_itemCategory);
  if (engine::Files::Exists(file) && engine::Files::Delete(file)) {
    engine::Log::Info("Prefs of the shop category " + name + " deleted successfully");
  } else {
    engine::Log::Info("There was no prefs saved for shop category : " + name);
  }
}

}  // namespace game
