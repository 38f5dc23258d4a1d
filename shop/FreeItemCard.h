#pragma once
// The daily shop's free item: first the designers' ordered list, one item after the other, each staying
// until it is claimed; once that list is used up, an item drawn from the random list every day.
#include <string>
#include <vector>

#include "economy/Blister.h"
#include "economy/LootBoxController.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class Popup_NewUnitUnlocked;
class SquaddieCard;

class FreeItemCard : public engine::Component {
  ENGINE_TYPE(FreeItemCard)
 public:
  static void Reflect(engine::FieldsBuilder<FreeItemCard>& b);

  enum class FreeItemType { SquadCard = 0, Key = 1, Gems = 2, Gold = 3, Lootbox = 4, Blister = 5 };

  struct FreeItem {
    FreeItemType type = FreeItemType::Gems;
    bool randomCount = false;
    int count = 1;
    // countMax excluded.
    int countMin = 1;
    int countMax = 2;
    // Which loot box or card pack a pack item opens.
    LootBoxController::Size size = LootBoxController::Size::Small;
    Blister::Type blisterType = Blister::Type::Common;
    // A squad-card item prefers a unit never owned.
    bool isNew = false;

    static void Reflect(engine::FieldsBuilder<FreeItem>& b) {
      b.Field("type", &FreeItem::type)
          .Field("randomCount", &FreeItem::randomCount)
          .Field("count", &FreeItem::count)
          .Field("countMin", &FreeItem::countMin)
          .Field("countMax", &FreeItem::countMax)
          .Field("size", &FreeItem::size)
          .Field("blisterType", &FreeItem::blisterType)
          .Field("isNew", &FreeItem::isNew);
    }
  };

  static constexpr const char* kIndexKey = "KEY_FreeItemIndex";
  static constexpr const char* kRandomIndexKey = "KEY_FreeItemRANDOMIndex";
  static constexpr const char* kRandomCountKey = "KEY_FreeItemRANDOMCountIndex";
  static constexpr const char* kAvailableKey = "KEY_FreeItemAvailable";
  static constexpr const char* kSquadTypeKey = "KEY_FreeItemSquadType";
  static constexpr const char* kAlreadySetKey = "KEY_FreeItemAlreadySet";
  static constexpr const char* kCollectedAchievement = "FREE_ITEM_COLLECTED";
  static constexpr const char* kClaimedDailyAchievement = "FREE_ITEM_CLAIMED_DAILY";

  std::vector<FreeItem> freeItemsInOrder;
  std::vector<FreeItem> freeItemsRandom;
  // The loot boxes and card packs the items may name; the scene's own boxes and packs serve the others.
  std::vector<engine::Ref<LootBoxController>> lootBoxes;
  std::vector<engine::Ref<Blister>> blisters;
  engine::Ref<engine::TextBase> countText;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::Object> free;
  engine::Ref<engine::Object> goldGO, gemGO, lootboxGO, blisterGO, keyGO, squadCardGO;
  // Shown when the item unlocks a unit; the scene's popup when unset.
  engine::Ref<Popup_NewUnitUnlocked> newUnitPopup;
  engine::Ref<engine::Image> lootboxImage, blisterImage, squadCardImage;
  engine::Ref<engine::Object> boughtOverlay;
  engine::Ref<engine::Button> button;

  int freeItemIndex = 0;
  int freeItemRandomIndex = 0;
  int freeItemRandomCount = 0;
  FreeItem currentItem;
  int currentCount = 0;
  bool isAvailable = true;
  engine::Ref<SquaddieCard> cardUnit;

  void OnCreate() override;
  void OnStart() override;

  void InitCard();
  void PickNextItem();
  void DisplayItem();
  void ActivateCorrectGO();
  // Today's item is unclaimed (read from the store).
  bool IsAvailable();
  void SetAvailable(bool b);
  // The press: claims today's item.
  void GetItem();
  LootBoxController* FindLootbox(LootBoxController::Size size) const;
  Blister* FindBlister(Blister::Type type) const;

 private:
  void ReadKeys();
  void PickSquadUnit(const FreeItem& item);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::FreeItemCard::FreeItemType, {"SquadCard", game::FreeItemCard::FreeItemType::SquadCard},
                  {"Key", game::FreeItemCard::FreeItemType::Key}, {"Gems", game::FreeItemCard::FreeItemType::Gems},
                  {"Gold", game::FreeItemCard::FreeItemType::Gold},
                  {"Lootbox", game::FreeItemCard::FreeItemType::Lootbox},
                  {"Blister", game::FreeItemCard::FreeItemType::Blister})
