/*
 * Restores the loot box slots from their saved records and runs the opening of a box. One manager
 * stays across loads; it gathers and sorts the slots, then Initialize gives each its box and
 * state. ShowOpenLootBoxPopup fills a box, keeps it in lootboxUnboxing and starts the show, and
 * the currency, card and report methods read that same box. A slot's position in slots is also the
 * number in its key, so sorting has to come before Initialize.
 */
#include "economy/LootBoxesManager.h"

#include <algorithm>

#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/BlisterManager.h"
#include "economy/LootBoxPanel_Infos.h"
#include "economy/LootSlotController.h"
#include "engine/kernel/Find.h"
#include "engine/store/SettingsStore.h"
#include "core/VibrationManager.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"

namespace game {

ENGINE_REGISTER(LootBoxesManager, PackOpeningShow, "LootBoxesManager")

void LootBoxesManager::Reflect(engine::FieldsBuilder<LootBoxesManager>& b) {
  b.Field("ftueLootBoxController", &LootBoxesManager::ftueLootBoxController)
      .Field("smallLootBoxController", &LootBoxesManager::smallLootBoxController)
      .Field("mediumLootBoxController", &LootBoxesManager::mediumLootBoxController)
      .Field("bigLootBoxController", &LootBoxesManager::bigLootBoxController)
      .Field("contenuControlMetal", &LootBoxesManager::contenuControlMetal)
      .Field("contenuControlGold", &LootBoxesManager::contenuControlGold)
      .Field("contenuControlCarbon", &LootBoxesManager::contenuControlCarbon)
      .Field("LootBoxUI", &LootBoxesManager::LootBoxUI);
}

void LootBoxesManager::TypeLootBoxUnBoxing::Reflect(engine::FieldsBuilder<TypeLootBoxUnBoxing>& b) {
  b.Field("type", &TypeLootBoxUnBoxing::type).Field("lootBox", &TypeLootBoxUnBoxing::lootBox);
}

void LootBoxesManager::OnCreate() {
  if (LootBoxesManager* live = instance.get(); live && live != this && !live->isDestroying()) {
    // A menu loaded again: its slots go to the manager that stayed, once they are all awake.
    live->collectSlots_ = true;
    // The duplicate leaves before the base setup and the scene subscription, so those run just for
    // the manager that stays.
    engine::Destroy(&object());
    return;
  }
  instance = this;
  engine::KeepAcrossLoads(&object());
  PackOpeningShow::OnCreate();
  sceneLoaded_ = engine::SceneManager::sceneLoaded().Add(
      [this](engine::Scene& scene) {
        if (scene.buildIndex() != 0) return;
        std::vector<LootSlotController*> found = engine::FindObjectsOfType<LootSlotController>(true);
        std::sort(found.begin(), found.end(),
                  [](const LootSlotController* a, const LootSlotController* b) { return a->ID < b->ID; });
        slots.assign(found.begin(), found.end());
        Initialize();
      },
      this);
  // The first entry for a size wins; a repeated size is logged and its model is not used.
  for (const TypeLootBoxUnBoxing& entry : LootBoxUI)
    if (!dicoLootBoxUI.emplace(entry.type, entry.lootBox).second)
      engine::Log::Error("Already a lootboxUI with key : " + SizeName(entry.type));
}

void LootBoxesManager::OnStart() {
  // Gathering is put off to the next update, so that slots created alongside this manager can be
  // found.
  if (instance.get() == this) collectSlots_ = true;
}

void LootBoxesManager::OnUpdate() {
  if (!collectSlots_) return;
  // Cleared first, so one request leads to one search of the scene.
  collectSlots_ = false;
  std::vector<LootSlotController*> found = engine::FindObjectsOfType<LootSlotController>(true);
  std::sort(found.begin(), found.end(), [](const LootSlotController* a, const LootSlotController* b) {
    return a->object().name() < b->object().name();
  });
  // The sorted position becomes the number in SlotKey, so the slots' names must keep giving the
  // same order, or a record would land on another slot.
  slots.assign(found.begin(), found.end());
  Initialize();
}

void LootBoxesManager::OnDestroy() {
  // A duplicate that destroys itself must not clear the reference to the manager that stayed.
  if (instance.get() == this) instance = nullptr;
}

std::string LootBoxesManager::SlotKey(int slot) {
  return "Slot_" + std::to_string(slot) + "_ID";
}

// These names also go into the saved keys and are searched for in the slot records, so renaming a
// size would cut it off from what is already saved.
std::string LootBoxesManager::SizeName(LootBoxController::Size size) {
  for (const auto& [name, value] : engine::EnumNames<LootBoxController::Size>::Names())
    if (value == size) return name;
  return {};
}

// Each size has its own counter of scripted openings, with a key ending in "_Small" or "_Medium",
// for example.
std::string LootBoxesManager::ContenuIndexKey(LootBoxController::Size size) {
  return std::string(Key_ContenuIndex) + "_" + SizeName(size);
}

// FTUE falls into the default and gets the small box; Initialize therefore picks the first-run box
// itself.
LootBoxController* LootBoxesManager::FindLootbox(LootBoxController::Size size) const {
  switch (size) {
    case LootBoxController::Size::Big:
      return bigLootBoxController.get();
    case LootBoxController::Size::Medium:
      return mediumLootBoxController.get();
    default:
      return smallLootBoxController.get();
  }
}

LootBoxController* LootBoxesManager::SetContenuLootBox(LootBoxController& lootbox) const {
  // An empty list that outlives the call lets the reference below bind without copying, and sends
  // a size without a script to the random draw.
  static const std::vector<LootBox_Template> none;
  const std::vector<LootBox_Template>& scripted = lootbox.size == LootBoxController::Size::Small  ? contenuControlMetal
                                                  : lootbox.size == LootBoxController::Size::Medium ? contenuControlGold
                                                  : lootbox.size == LootBoxController::Size::Big    ? contenuControlCarbon
                                                                                                    : none;
  const std::string key = ContenuIndexKey(lootbox.size);
  const int used = ZqPlayerPrefs::GetInt(key, 0);
  // With 3 templates, counters 0, 1 and 2 pick them in turn; at 3 the test fails and this and
  // later openings are drawn at random. A negative counter is drawn at random too.
  if (used >= 0 && used < static_cast<int>(scripted.size())) {
    lootbox.SetContent(scripted[static_cast<size_t>(used)]);
    // The counter moves on as soon as the content is set, before the show, so an opening that is
    // cut short has still used its template.
    ZqPlayerPrefs::SetInt(key, used + 1);
  } else {
    lootbox.DrawContent();
  }
  return &lootbox;
}

void LootBoxesManager::Initialize() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // isInitialized keeps InitSlot from running again on slots that were set up earlier, since this
  // method runs after each gathering.
  for (const auto& ref : slots)
    if (LootSlotController* slot = ref.get(); slot && !slot->isInitialized) slot->InitSlot();
  using State = LootSlotController::LootSlotState;
  static constexpr State kStates[] = {State::Locked, State::Unlockable, State::Unlocking, State::Unlocked};
  static constexpr LootBoxController::Size kSizes[] = {LootBoxController::Size::FTUE, LootBoxController::Size::Small,
                                                       LootBoxController::Size::Medium, LootBoxController::Size::Big};
  for (size_t i = 0; i < slots.size(); ++i) {
    LootSlotController* slot = slots[i].get();
    if (!slot) continue;
    const std::string record = store.GetString(SlotKey(static_cast<int>(i)));
    if (record.empty()) {
      slot->lootBoxController = nullptr;
      slot->SetState(State::Empty);
    } else {
      // The inner break leaves just the loop over states; this flag ends the loop over sizes as
      // well.
      bool matched = false;
      for (LootBoxController::Size size : kSizes) {
        for (State state : kStates)
          if (record.find(SizeName(size) + "_" + LootSlotController::StateName(state)) != std::string::npos) {
            slot->lootBoxController = size == LootBoxController::Size::FTUE ? ftueLootBoxController.get() : FindLootbox(size);
            slot->SetState(state);
            matched = true;
            break;
          }
        if (matched) break;
      }
      if (LootBoxController* box = slot->lootBoxController.get(); box && record.size() >= 4)
        box->ID = record.substr(record.size() - 4);
    }
    // One check is scheduled per slot, half a second later. The first that places the waiting box
    // resets the marker to -1, and the others then return at once.
    Invoke("CheckForSlotAnimation" + std::to_string(i), 0.5f, [this] { CheckForSlotAnimation(); });
  }
}

// "LastLootSlotFilled" holds the index of the slot whose box still has to be placed, or -1. If
// that slot is not ready, the marker stays, so a later check can try again.
void LootBoxesManager::CheckForSlotAnimation() {
  const int waiting = ZqPlayerPrefs::GetInt("LastLootSlotFilled", -1);
  if (waiting < 0 || waiting >= static_cast<int>(slots.size())) return;
  if (LootSlotController* slot = slots[static_cast<size_t>(waiting)].get(); slot && slot->IsReadyToStore())
    PlaceLootboxInSlot(*slot);
}

void LootBoxesManager::PlaceLootboxInSlot(LootSlotController& slot) {
  slot.PlaceInSlot();
  ZqPlayerPrefs::SetInt("LastLootSlotFilled", -1);
}

bool LootBoxesManager::AreSlotsFull() const {
  if (ZqPlayerPrefs::GetInt("LastLootSlotFilled", -1) != -1) return false;
  // The records, not the slot objects: in the game scene the menu's slots are gone but their records hold.
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // slotsCount sets how many records are read, so it has to agree with the number of slots in the
  // menu.
  for (int i = 0; i < slotsCount; ++i)
    if (store.GetString(SlotKey(i)).empty()) return false;
  return true;
}

// The first empty slot in order takes the box. stateToGive is cast without a check, so it must be
// a valid LootSlotState value; when no slot is empty, nothing changes.
void LootBoxesManager::AddLootBox(LootBoxController* lootBox, int stateToGive) {
  for (const auto& ref : slots)
    if (LootSlotController* slot = ref.get(); slot && slot->state == LootSlotController::LootSlotState::Empty) {
      slot->lootBoxController = lootBox;
      slot->SetState(static_cast<LootSlotController::LootSlotState>(stateToGive));
      return;
    }
}

void LootBoxesManager::DisplayPopUP(bool display, LootBoxController* lootBox) {
  LootBoxPanel_Infos* panel = engine::FindObjectOfType<LootBoxPanel_Infos>(true);
  // An empty slot has nothing to describe.
  if (!panel || (display && !lootBox)) return;
  // Hiding needs no box; when showing, the panel is switched on before its texts are written.
  panel->Display(display);
  if (display && lootBox) panel->InitPopUP(*lootBox);
}

// The result can be null, for a size without a model or a model reference that is empty, so
// callers test it.
LootboxAnimationEvents* LootBoxesManager::GetlootBoxUI(LootBoxController::Size size) const {
  auto found = dicoLootBoxUI.find(size);
  if (found == dicoLootBoxUI.end()) {
    engine::Log::Error("No key : " + SizeName(size));
    return nullptr;
  }
  return found->second.get();
}

void LootBoxesManager::ShowOpenLootBoxPopup(LootBoxController* lootbox, bool useTemplate) {
  if (!lootbox) return;
  if (engine::Object* floor = ground.get()) floor->SetActive(true);
  PrepareOpening();
  if (useTemplate) SetContenuLootBox(*lootbox);
  else lootbox->DrawContent();
  // Set once the content is ready and before the show starts, because Cards, SoftCurrency and
  // HardCurrency read from this box.
  lootboxUnboxing = lootbox;
  StartShow();
  currentModel = GetlootBoxUI(lootbox->size);
  if (LootboxAnimationEvents* model = currentModel.get()) model->object().SetActive(true);
  // Set before the routine starts, because the popup's OnClick passes taps to Skip when this flag
  // or canClose is set.
  isUnboxing = true;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (LootboxAnimationEvents* model = currentModel.get()) model->PlayAnimation_Arrive();
  StartRoutine(Unboxing());
}

// This is the box's own list and not a copy, so changes made through it alter the box. Without a
// box, a shared empty list is returned, and callers must not add to it.
CardList& LootBoxesManager::Cards() {
  static CardList none;
  return lootboxUnboxing ? lootboxUnboxing->cards : none;
}

int LootBoxesManager::SoftCurrency() const {
  return lootboxUnboxing ? lootboxUnboxing->softCurrency : 0;
}

int LootBoxesManager::HardCurrency() const {
  return lootboxUnboxing ? lootboxUnboxing->hardCurrency : 0;
}

void LootBoxesManager::ReportOpened() {
  AchievementsManager::Report("LOOTBOX_OPENED", 1);
  AchievementsManager::Report("LOOTBOX_OPENED_DAILY", 1);
  // The general and daily counts include each opening; the first-run box has no count of its own,
  // and a missing box is treated the same way.
  switch (lootboxUnboxing ? lootboxUnboxing->size : LootBoxController::Size::FTUE) {
    case LootBoxController::Size::Small:
      AchievementsManager::Report("METAL_LOOTBOX_OPENED", 1);
      break;
    case LootBoxController::Size::Medium:
      AchievementsManager::Report("GOLD_LOOTBOX_OPENED", 1);
      break;
    case LootBoxController::Size::Big:
      AchievementsManager::Report("CARBON_LOOTBOX_OPENED", 1);
      break;
    case LootBoxController::Size::FTUE:
      break;
  }
}

// Loot box and card pack models are joined in one list. Its entries can be null where a reference
// is empty.
std::vector<LootboxAnimationEvents*> LootBoxesManager::AllModels() const {
  std::vector<LootboxAnimationEvents*> models;
  for (const auto& [size, model] : dicoLootBoxUI) models.push_back(model.get());
  if (BlisterManager* packs = BlisterManager::Instance.get())
    for (const auto& [type, model] : packs->dicoBlisterUI) models.push_back(model.get());
  return models;
}

int LootBoxesManager::CardTypesAmount(const CardList& cards) {
  // The game:: prefix picks the free function; without it the name would find this method, which
  // would call itself without end.
  return game::CardTypesAmount(cards);
}

}  // namespace game
