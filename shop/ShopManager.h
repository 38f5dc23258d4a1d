#pragma once
// The cosmetic shop of a scene: hats, animations and colours, unlocked one at a time by a random draw paid
// in gold, one selected per category. A draw highlights candidates one after the other for a few seconds and
// unlocks the one it stops on; the price grows with the number of items already unlocked.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/SceneSingleton.h"
#include "engine/kernel/Event.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "shop/ItemCategory.h"

namespace game {

class ShopItem;
class ShopItem_Spawnable;
class ShopTab;

class ShopManager : public SceneSingleton<ShopManager> {
  ENGINE_TYPE(ShopManager)
 public:
  static void Reflect(engine::FieldsBuilder<ShopManager>& b);

  using StoreItemUnlocked = engine::Event<ShopItem*>;
  static inline StoreItemUnlocked OnItemUnlocked;
  static inline engine::Event<> OnShopUpdateEvent;
  static inline engine::Event<> OnShopExitEvent;
  static inline engine::Event<> OnShopOpenedEvent;

  bool _unlockRandomPerCategories = false;
  std::vector<engine::Ref<ItemCategory>> _itemCategories;
  // Gold by number of items already unlocked.
  std::vector<int> _unlockPrice;
  engine::Ref<engine::Object> SHOP_WORLD_GO;
  glm::vec4 _tabSelectedColor{1.0f};
  glm::vec4 _tabUnselectedColor{1.0f};
  std::vector<engine::Ref<ShopTab>> _shopTabs;
  int _randomMovesBeforeUnlocking = 10;
  float _randomAnimationDuration = 3.0f;
  engine::Ease _randomAnimationEase = engine::Ease::Unset;
  engine::Ref<ShopTab> _currentlySelectedTab;
  engine::Ref<ItemCategory> _currentCategorySelected;
  bool _canInteract = true;
  std::vector<engine::Ref<ShopItem>> _availableItems;
  std::vector<engine::Ref<ShopItem>> _unlockableItems;
  int randomMoves = 0;
  // The selected item of each category, in this order; the texts are placeholders until a category saves.
  std::vector<std::pair<ShopCategoryItem, std::string>> _saveDic = {{ShopCategoryItem::ANIMATION, "AnimationKey"},
                                                                    {ShopCategoryItem::HAT, "HatKey"},
                                                                    {ShopCategoryItem::COLOR, "ColorKey"}};
  int lastT = -1;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  int UnlockedItems() const;
  int CurrentUnlockPrice() const;
  void TryUnlockRandom();
  ShopItem* GetCurrentlySelectedItem(ShopCategoryItem category) const;
  std::vector<ShopItem_Spawnable*> NotUnlockedMysteryItem() const;
  ShopItem* GetRandomItemNotUnlocked(ShopCategoryItem category);
  void OpenShop();
  void OnShopExitButton();
  void UpdateShop();
  void OnTabSelected(ShopTab* tab);
  void ResetShopPrefs();

  bool UnlockRandomPerCategories() const { return _unlockRandomPerCategories; }
  bool CanInteract() const { return _canInteract; }
  ItemCategory* CurrentCategorySelected() const { return _currentCategorySelected.get(); }
  const std::vector<engine::Ref<ShopItem>>& AvailableItems() const { return _availableItems; }
  const std::vector<std::pair<ShopCategoryItem, std::string>>& SaveDictionnary() const { return _saveDic; }
  void SetSavedSelection(ShopCategoryItem category, const std::string& id);

 private:
  void ShowDrawStep(float value);
  // The candidate at a step: steps below 0 (an overshooting ease) wrap round like the others.
  ShopItem* CandidateAt(int step) const;
  void FinishDraw(ShopItem& item);
  float drawValue_ = 0.0f;
};

}  // namespace game
