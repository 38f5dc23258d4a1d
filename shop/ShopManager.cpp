/*
 * Runs the cosmetic shop: it gathers the items of its categories, shows one category per tab and
 * sells a random locked item. OnStart fills the flat item list that the price, the counts and the
 * draw read, so these mean nothing before it has run. A draw takes the payment, refuses further
 * draws, selects shuffled candidates one by one under a tween, then unlocks, selects and equips
 * the one it ends on. Static events tell other code about openings, updates, exits and unlocks.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "core/Extender.h"
#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "shop/ShopItem.h"
#include "shop/ShopItem_Spawnable.h"
#include "shop/ShopTab.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(ShopManager, engine::Component, "ShopManager")
ENGINE_OPERATIONS(ShopManager, ENGINE_OP(OpenShop), ENGINE_OP(TryUnlockRandom), ENGINE_OP(OnShopExitButton))

void ShopManager::Reflect(engine::FieldsBuilder<ShopManager>& b) {
  b.Field("_unlockRandomPerCategories", &ShopManager::_unlockRandomPerCategories);
  b.Field("_itemCategories", &ShopManager::_itemCategories);
  b.Field("_unlockPrice", &ShopManager::_unlockPrice);
  b.Field("SHOP_WORLD_GO", &ShopManager::SHOP_WORLD_GO);
  b.Field("_tabSelectedColor", &ShopManager::_tabSelectedColor);
  b.Field("_tabUnselectedColor", &ShopManager::_tabUnselectedColor);
  b.Field("_shopTabs", &ShopManager::_shopTabs);
  b.Field("_randomMovesBeforeUnlocking", &ShopManager::_randomMovesBeforeUnlocking);
  b.Field("_randomAnimationDuration", &ShopManager::_randomAnimationDuration);
  b.Field("_randomAnimationEase", &ShopManager::_randomAnimationEase);
}

namespace {

// Null handles are skipped and the order is kept. The result holds raw pointers, so use it within
// the call; TryUnlockRandom copies it back into handles before its animation starts.
std::vector<ShopItem*> LockedAmong(const std::vector<engine::Ref<ShopItem>>& items) {
  std::vector<ShopItem*> locked;
  for (const auto& ref : items)
    if (ShopItem* item = ref.get(); item != nullptr && !item->IsUnlocked()) locked.push_back(item);
  return locked;
}

}  // namespace

void ShopManager::OnCreate() {
  ShopTab::OnTabSelectedEvent.Add([this](ShopTab* tab) { OnTabSelected(tab); }, this);
}

void ShopManager::OnStart() {
  for (const auto& ref : _itemCategories) {
    ItemCategory* category = ref.get();
    if (category == nullptr) continue;
    category->Init();
    for (const auto& item : category->Items()) _availableItems.push_back(item);
  }
  // Opening the first tab here also sets the first shown category, which a per-category draw
  // needs.
  if (_currentlySelectedTab.get() == nullptr && !_shopTabs.empty()) OnTabSelected(_shopTabs.front().get());
  if (UIController* frame = UIController::Instance.get()) frame->HidePanelInstantly(UIPanelName::SHOP);
}

void ShopManager::OnEnable() {
  if (engine::Object* world = SHOP_WORLD_GO.get()) world->SetActive(true);
}

void ShopManager::OnDisable() {
  if (engine::Object* world = SHOP_WORLD_GO.get()) world->SetActive(false);
}

int ShopManager::UnlockedItems() const {
  return static_cast<int>(std::count_if(_availableItems.begin(), _availableItems.end(), [](const auto& ref) {
    const ShopItem* item = ref.get();
    return item != nullptr && item->IsUnlocked();
  }));
}

// The index is the number of unlocked items less one, held within the list. With prices 100, 200,
// 300: one unlocked item gives index 0 and 100, three give 300, five still give 300, and none
// gives index -1, raised to 0, so 100. An empty list makes the draw free.
int ShopManager::CurrentUnlockPrice() const {
  if (_unlockPrice.empty()) return 0;
  const int last = static_cast<int>(_unlockPrice.size()) - 1;
  return _unlockPrice[static_cast<size_t>(std::clamp(UnlockedItems() - 1, 0, last))];
}

void ShopManager::TryUnlockRandom() {
  if (!_canInteract) return;
  if (LockedAmong(_availableItems).empty()) {
    engine::Log::Info("No more items to unlock ! Aborting.");
    return;
  }
  std::vector<ShopItem*> candidates;
  if (_unlockRandomPerCategories) {
    if (ItemCategory* shown = _currentCategorySelected.get()) candidates = LockedAmong(shown->Items());
    if (candidates.empty()) {
      engine::Log::Info("NO MORE ITEMS TO UNLOCK IN THIS SECTION");
      return;
    }
  } else {
    candidates = LockedAmong(_availableItems);
  }
  // The payment comes after the checks for candidates, so a draw with nothing to win costs
  // nothing.
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr || !wallet->RemoveCurrency(CurrentUnlockPrice(), CurrencyType::Soft, true)) return;

  // Stays false until FinishDraw, so a press during the animation neither pays nor starts a second
  // draw.
  _canInteract = false;
  _unlockableItems.assign(candidates.begin(), candidates.end());
  if (_unlockableItems.size() == 1) return FinishDraw(*candidates.front());

  // The shuffle is what makes the result random: the tween runs down to step 0, which is the first
  // entry of the shuffled list.
  Extender::Shuffle(_unlockableItems);
  // At most two rounds of the list are shown. With 10 moves set and 3 candidates this gives 6, and
  // steps 6 to 0 fall on entries 0, 2, 1, 0, 2, 1, 0.
  randomMoves = std::min(_randomMovesBeforeUnlocking, 2 * static_cast<int>(_unlockableItems.size()));
  lastT = -1;
  engine::Tweens::Kill(&object());
  drawValue_ = static_cast<float>(randomMoves);
  engine::Tweens::To([this] { return drawValue_; }, [this](float value) { ShowDrawStep(value); }, 0.0f,
                     _randomAnimationDuration)
      .SetEase(_randomAnimationEase)
      .SetTarget(&object())
      .OnComplete([this] {
        // lastT is the step highlighted last, so the item unlocked is the one the player sees
        // selected.
        if (ShopItem* drawn = CandidateAt(lastT)) FinishDraw(*drawn);
      });
}

void ShopManager::ShowDrawStep(float value) {
  drawValue_ = value;
  const int step = static_cast<int>(std::trunc(value));
  // The tween reports many values within one whole step. Select vibrates and recolours, so it must
  // run when the step changes and not for each value.
  if (step == lastT) return;
  lastT = step;
  if (ShopItem* item = CandidateAt(step)) item->Select();
}

ShopItem* ShopManager::CandidateAt(int step) const {
  const int count = static_cast<int>(_unlockableItems.size());
  if (count == 0) return nullptr;
  // In C++ the remainder of a negative number is negative, so count is added before the second
  // remainder. With 4 candidates, step -1 gives -1, then 3, and the index is 3.
  const int index = ((step % count) + count) % count;
  return _unlockableItems[static_cast<size_t>(index)].get();
}

// Unlock has to precede Select, which would shake an item that is still locked. New draws are
// allowed again before the event goes out, so a listener already finds the shop ready.
void ShopManager::FinishDraw(ShopItem& item) {
  item.Unlock();
  item.Select();
  item.TryEquip();
  _canInteract = true;
  OnItemUnlocked.Raise(&item);
}

// If two categories share a type, the last one in the list wins here, while OnTabSelected and
// GetRandomItemNotUnlocked take the first.
ShopItem* ShopManager::GetCurrentlySelectedItem(ShopCategoryItem category) const {
  ItemCategory* found = nullptr;
  for (const auto& ref : _itemCategories)
    if (ItemCategory* c = ref.get(); c != nullptr && c->ShopItemCategory() == category) found = c;
  if (found == nullptr) {
    engine::Log::Error("THERE IS NO SHOP CATEGORY OF TYPE " + ShopCategoryItemName(category));
    return nullptr;
  }
  return found->CurrentlySelectedItem();
}

std::vector<ShopItem_Spawnable*> ShopManager::NotUnlockedMysteryItem() const {
  std::vector<ShopItem_Spawnable*> mystery;
  // Reads the flat list, so the result is empty until OnStart has filled it.
  for (const auto& ref : _availableItems) {
    auto* hat = dynamic_cast<ShopItem_Spawnable*>(ref.get());
    if (hat != nullptr && hat->_isMystery && !hat->IsUnlocked()) mystery.push_back(hat);
  }
  return mystery;
}

// Picks an item without unlocking it or charging for it; both are left to the caller. A missing
// category and one with nothing left to unlock end the same way, with an error in the log and
// null.
ShopItem* ShopManager::GetRandomItemNotUnlocked(ShopCategoryItem category) {
  for (const auto& ref : _itemCategories) {
    ItemCategory* c = ref.get();
    if (c == nullptr || c->ShopItemCategory() != category) continue;
    std::vector<ShopItem*> locked = LockedAmong(c->Items());
    if (locked.empty()) break;
    Extender::Shuffle(locked);
    engine::Log::Info("BEST REWARD IN CHEST ROOM : " + locked.front()->name());
    return locked.front();
  }
  engine::Log::Error("NO MORE SKINS TO UNLOCK IN CATEGORY " + ShopCategoryItemName(category));
  return nullptr;
}

void ShopManager::OpenShop() {
  OnShopOpenedEvent.Raise();
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanelInstantly(UIPanelName::SHOP);
}

void ShopManager::OnShopExitButton() {
  OnShopExitEvent.Raise();
}

void ShopManager::UpdateShop() {
  engine::Log::Info("UPDATE SHOP");
  OnShopUpdateEvent.Raise();
}

void ShopManager::OnTabSelected(ShopTab* tab) {
  if (tab == nullptr) return;
  // The previous tab is painted first, so choosing the same tab again leaves it in the selected
  // colour.
  if (ShopTab* previous = _currentlySelectedTab.get()) previous->SetColor(_tabUnselectedColor);
  tab->SetColor(_tabSelectedColor);
  _currentlySelectedTab = tab;
  if (ItemCategory* shown = _currentCategorySelected.get()) shown->object().SetActive(false);
  // Cleared before the search, so a tab without a matching category leaves no category shown or
  // selected, and a per-category draw then finds no candidates.
  _currentCategorySelected.Reset();
  for (const auto& ref : _itemCategories) {
    ItemCategory* category = ref.get();
    if (category == nullptr || category->ShopItemCategory() != tab->TabCategory()) continue;
    category->object().SetActive(true);
    _currentCategorySelected = category;
    return;
  }
  engine::Log::Info("THERE IS NO SHOP CATEGORY MATCHING THE SELECTED TAB");
}

void ShopManager::ResetShopPrefs() {
  int active = 0;
  for (const auto& ref : _itemCategories)
    if (const ItemCategory* c = ref.get(); c != nullptr && c->object().activeInHierarchy()) ++active;
  for (int i = 0; i < active && i < static_cast<int>(_itemCategories.size()); ++i)
    if (ItemCategory* c = _itemCategories[static_cast<size_t>(i)].get()) c->DeletePrefs();
}

void ShopManager::SetSavedSelection(ShopCategoryItem category, const std::string& id) {
  // Existing entries are overwritten and none is added, so a category missing from the list is
  // ignored.
  for (auto& [type, saved] : _saveDic)
    if (type == category) saved = id;
}

}  // namespace game
