/*
 * Shows one free reward, lets the player claim it once and moves on to the next. The preference
 * store holds the position in the lists, the random draw and whether the reward is still
 * unclaimed, and the settings store holds the chosen unit. PickNextItem advances that stored state
 * and calls InitCard, which rebuilds currentItem and currentCount from it and hands over to
 * DisplayItem. GetItem pays out from those two fields, so InitCard must have run before a press.
 */
#include "shop/FreeItemCard.h"

#include <algorithm>

#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/BlisterManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/LootBoxesManager.h"
#include "economy/PackOpening.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "shop/ShopManager_Game.h"
#include "squad/SquadManager.h"
#include "squad/Popup_NewUnitUnlocked.h"
#include "squad/SquaddieCard.h"
#include "ui/BonusLevelButton.h"
#include "engine/kernel/Find.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(FreeItemCard, engine::Component, "FreeItemCard")
ENGINE_OPERATIONS(FreeItemCard, ENGINE_OP(GetItem))

void FreeItemCard::Reflect(engine::FieldsBuilder<FreeItemCard>& b) {
  b.Field("freeItemsInOrder", &FreeItemCard::freeItemsInOrder)
      .Field("freeItemsRandom", &FreeItemCard::freeItemsRandom)
      .Field("lootBoxes", &FreeItemCard::lootBoxes)
      .Field("blisters", &FreeItemCard::blisters)
      .Field("countText", &FreeItemCard::countText)
      .Field("title", &FreeItemCard::title)
      .Field("free", &FreeItemCard::free)
      .Field("goldGO", &FreeItemCard::goldGO)
      .Field("gemGO", &FreeItemCard::gemGO)
      .Field("lootboxGO", &FreeItemCard::lootboxGO)
      .Field("blisterGO", &FreeItemCard::blisterGO)
      .Field("keyGO", &FreeItemCard::keyGO)
      .Field("squadCardGO", &FreeItemCard::squadCardGO)
      .Field("newUnitPopup", &FreeItemCard::newUnitPopup)
      .Field("lootboxImage", &FreeItemCard::lootboxImage)
      .Field("blisterImage", &FreeItemCard::blisterImage)
      .Field("squadCardImage", &FreeItemCard::squadCardImage)
      .Field("boughtOverlay", &FreeItemCard::boughtOverlay)
      .Field("button", &FreeItemCard::button);
}

namespace {

// A fixed item returns count unchanged. A random one draws from countMin up to countMax - 1, so 5
// and 10 give 5 to 9.
int DrawAmount(const FreeItemCard::FreeItem& item) {
  return item.randomCount ? engine::Random::Range(item.countMin, item.countMax) : item.count;
}

}  // namespace

// On a first run the defaults apply: the start of the ordered list, with the item unclaimed. A
// stored availability other than 1 reads as claimed.
void FreeItemCard::ReadKeys() {
  freeItemIndex = ZqPlayerPrefs::GetInt(kIndexKey, 0);
  freeItemRandomIndex = ZqPlayerPrefs::GetInt(kRandomIndexKey, 0);
  freeItemRandomCount = ZqPlayerPrefs::GetInt(kRandomCountKey, 0);
  isAvailable = ZqPlayerPrefs::GetInt(kAvailableKey, 1) == 1;
}

void FreeItemCard::OnCreate() {
  // InitCard chooses its list by freeItemIndex, so the keys have to be read before OnStart calls
  // it.
  ReadKeys();
}

void FreeItemCard::OnStart() {
  InitCard();
}

// Turns the stored position into currentItem and currentCount. With three ordered items, indices 0
// to 2 name one of them, while 3 and above, or a negative value, fall through to the random list.
void FreeItemCard::InitCard() {
  const int ordered = static_cast<int>(freeItemsInOrder.size());
  if (freeItemIndex >= 0 && freeItemIndex < ordered) {
    currentItem = freeItemsInOrder[static_cast<std::size_t>(freeItemIndex)];
    currentCount = DrawAmount(currentItem);
    if (currentItem.randomCount) ZqPlayerPrefs::SetInt(kRandomCountKey, currentCount);
  } else if (!freeItemsRandom.empty()) {
    // Reads the draw from the store rather than from the fields, because PickNextItem saves a new
    // draw without updating freeItemRandomIndex or freeItemRandomCount.
    const int r = ZqPlayerPrefs::GetInt(kRandomIndexKey, 0);
    // A stored index that does not fit, such as 4 in a list of 3 entries, falls back to the first
    // entry.
    const int at = r >= 0 && r < static_cast<int>(freeItemsRandom.size()) ? r : 0;
    currentItem = freeItemsRandom[static_cast<std::size_t>(at)];
    // A damaged amount grants nothing rather than taking from the wallet.
    currentCount = std::max(0, ZqPlayerPrefs::GetInt(kRandomCountKey, 0));
  } else {
    engine::Log::Error("The free item has no random list");
    return;
  }
  if (currentItem.type == FreeItemType::SquadCard) {
    const SquadManager* squad = SquadManager::Instance.get();
    // PickSquadUnit stored the unit's type name, not the card itself; Rifle is used until a name
    // has been stored.
    cardUnit = squad ? squad->GetCardByString(engine::SettingsStore::Current().GetString(kSquadTypeKey, "Rifle"))
                     : nullptr;
  }
  DisplayItem();
}

// Stores the type name of a unit to offer, which InitCard later turns back into a card, so this
// has to come first. When no card is available the previous name stays in the store.
void FreeItemCard::PickSquadUnit(const FreeItem& item) {
  const SquadManager* squad = SquadManager::Instance.get();
  const SquaddieCard* card = squad ? squad->GetUnlockableCardNewOrOld(item.isNew) : nullptr;
  if (card != nullptr) engine::SettingsStore::Current().SetString(kSquadTypeKey, UnitTypeName(card->typeUnit));
}

void FreeItemCard::PickNextItem() {
  ReadKeys();
  const int ordered = static_cast<int>(freeItemsInOrder.size());
  // Tests for a further ordered item. With three, index 1 moves to 2, and index 2 takes the other
  // branch, becomes 3 and starts the random draws.
  if (freeItemIndex < ordered - 1) {
    // An unclaimed ordered item waits for its claim.
    if (IsAvailable()) return;
    SetAvailable(true);
    ZqPlayerPrefs::SetInt(kIndexKey, ++freeItemIndex);
    const FreeItem& next = freeItemsInOrder[static_cast<std::size_t>(freeItemIndex)];
    if (next.type == FreeItemType::SquadCard) PickSquadUnit(next);
  } else {
    SetAvailable(true);
    // The index keeps growing with each random draw; InitCard only needs it to be past the ordered
    // list.
    ZqPlayerPrefs::SetInt(kIndexKey, ++freeItemIndex);
    if (freeItemsRandom.empty()) return engine::Log::Error("The free item has no random list");
    const int r = engine::Random::Range(0, static_cast<int>(freeItemsRandom.size()));
    const FreeItem& item = freeItemsRandom[static_cast<std::size_t>(r)];
    int amount = DrawAmount(item);
    if (item.type == FreeItemType::SquadCard) {
      // Squad cards come in fives, rounded down by integer division: 13 becomes 10, and an amount
      // below 5 becomes 0.
      amount = amount / 5 * 5;
      PickSquadUnit(item);
    }
    // Index and amount are both saved, since InitCard reads the two to show the same draw until
    // the next pick.
    ZqPlayerPrefs::SetInt(kRandomIndexKey, r);
    ZqPlayerPrefs::SetInt(kRandomCountKey, amount);
  }
  InitCard();
}

void FreeItemCard::ActivateCorrectGO() {
  // All six are hidden first, so the picture of the previous item cannot stay beside the new one.
  for (const auto* go : {&goldGO, &gemGO, &lootboxGO, &blisterGO, &keyGO, &squadCardGO}) SetShown(*go, false);
  switch (currentItem.type) {
    case FreeItemType::SquadCard: return SetShown(squadCardGO, true);
    case FreeItemType::Key: return SetShown(keyGO, true);
    case FreeItemType::Gems: return SetShown(gemGO, true);
    case FreeItemType::Gold: return SetShown(goldGO, true);
    case FreeItemType::Lootbox: return SetShown(lootboxGO, true);
    case FreeItemType::Blister: return SetShown(blisterGO, true);
  }
}

void FreeItemCard::DisplayItem() {
  ActivateCorrectGO();
  if (engine::TextBase* count = countText.get()) {
    count->object().SetActive(currentCount >= 2);
    count->text = "x" + std::to_string(currentCount);
  }
  std::string name;
  switch (currentItem.type) {
    case FreeItemType::SquadCard:
      // Without a unit the name stays empty, which clears the title.
      if (const SquaddieCard* card = cardUnit.get()) {
        name = card->type;
        if (engine::Image* picture = squadCardImage.get()) picture->sprite = card->previewSprite;
      }
      break;
    case FreeItemType::Key: name = "Key"; break;
    case FreeItemType::Gems: name = "Gems"; break;
    case FreeItemType::Gold: name = "Gold"; break;
    case FreeItemType::Lootbox:
      name = "Lootbox";
      if (const LootBoxController* box = FindLootbox(currentItem.size))
        if (engine::Image* picture = lootboxImage.get()) picture->sprite = box->closedSprite;
      break;
    case FreeItemType::Blister:
      name = "Blister";
      if (const Blister* pack = FindBlister(currentItem.blisterType))
        if (engine::Image* picture = blisterImage.get()) picture->sprite = pack->closedSprite;
      break;
  }
  if (engine::TextBase* heading = title.get()) heading->text = name;
  const bool unclaimed = IsAvailable();
  SetShown(boughtOverlay, !unclaimed);
  if (engine::Button* b = button.get()) b->interactable = unclaimed;
  SetShown(free, unclaimed);
}

// The card's own list wins over the scene's manager, and null comes back when neither has the
// size. DisplayItem then keeps the old sprite.
LootBoxController* FreeItemCard::FindLootbox(LootBoxController::Size size) const {
  for (const auto& ref : lootBoxes)
    if (LootBoxController* box = ref.get(); box && box->size == size) return box;
  const LootBoxesManager* boxes = LootBoxesManager::instance.get();
  return boxes ? boxes->FindLootbox(size) : nullptr;
}

Blister* FreeItemCard::FindBlister(Blister::Type type) const {
  for (const auto& ref : blisters)
    if (Blister* pack = ref.get(); pack && pack->rarity == type) return pack;
  const BlisterManager* packs = BlisterManager::Instance.get();
  return packs ? packs->FindBlister(type) : nullptr;
}

// Each call refreshes isAvailable from the store, so a change made elsewhere under the same key is
// seen.
bool FreeItemCard::IsAvailable() {
  isAvailable = ZqPlayerPrefs::GetInt(kAvailableKey, 1) == 1;
  return isAvailable;
}

void FreeItemCard::SetAvailable(bool b) {
  ZqPlayerPrefs::SetInt(kAvailableKey, b ? 1 : 0);
  isAvailable = b;
  if (engine::Button* own = button.get()) own->interactable = b;
  SetShown(free, b);
  SetShown(boughtOverlay, !b);
}

void FreeItemCard::GetItem() {
  if (!IsAvailable()) return;
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->CancelNotification();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  // Cleared before anything is paid out, so a repeated press during the payout stops at the check
  // above.
  SetAvailable(false);
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  switch (currentItem.type) {
    case FreeItemType::SquadCard:
      if (SquaddieCard* card = cardUnit.get()) {
        card->UpdateCardInfos();
        // A unit with no level and no experience is new to the player. The test has to precede
        // AddExp, which would add to that experience.
        if (card->GetLevel() == 0 && card->GetEXP() == 0)
          if (Popup_NewUnitUnlocked* popup = newUnitPopup ? newUnitPopup.get() : Popup_NewUnitUnlocked::Instance.get()) {
            popup->object().SetActive(true);
            popup->Setup(*card);
          }
        card->AddExp(currentCount, &object());
      }
      break;
    case FreeItemType::Key:
      // One key whatever the amount.
      GoldRoomKeys::Add(1);
      if (BonusLevelButton* goldRoom = engine::FindObjectOfType<BonusLevelButton>()) {
        goldRoom->UpdateDisplay();
        goldRoom->DisplayCTA(false);
      }
      break;
    case FreeItemType::Gems:
      if (wallet) wallet->AddCurrency(currentCount, 0.0f, CurrencyType::Hard, false, &object(), true);
      break;
    case FreeItemType::Gold:
      if (wallet) wallet->AddCurrency(currentCount, 0.0f, CurrencyType::Soft, false, &object(), true);
      break;
    case FreeItemType::Lootbox:
      // One box whatever the amount, drawn afresh.
      PackOpening::OpenLootBox(currentItem.size, false);
      if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->EditCards();
      break;
    case FreeItemType::Blister:
      PackOpening::OpenBlister(currentItem.blisterType);
      if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->EditCards();
      break;
  }
  if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
    achievements->AddAchievementProgress(kCollectedAchievement, 1);
    achievements->AddAchievementProgress(kClaimedDailyAchievement, 1);
  }
}

}  // namespace game
