/*
 * Copies the running event from SeasonalEventManager once at start; a delayed Setup then draws the
 * widget from that copy: the event's art, the unlock hint, the lock and the badge count. The count
 * belongs to the event's panel, which Setup initializes before asking it for the number. A click
 * picks the panel to show from the same copied event.
 */
#include "economy/SeasonalEventWidgetController.h"

#include <string>

#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "ui/TranslationManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(SeasonalEventWidgetController, engine::Component, "SeasonalEventWidgetController")
ENGINE_OPERATIONS(SeasonalEventWidgetController, ENGINE_OP(OnButtonClicked))

void SeasonalEventWidgetController::Reflect(engine::FieldsBuilder<SeasonalEventWidgetController>& b) {
  b.Field("button", &SeasonalEventWidgetController::button)
      .Field("lockedLayout", &SeasonalEventWidgetController::lockedLayout)
      .Field("worldText", &SeasonalEventWidgetController::worldText)
      .Field("availableItemsNotif", &SeasonalEventWidgetController::availableItemsNotif)
      .Field("numberOfItemsAvailable", &SeasonalEventWidgetController::numberOfItemsAvailable)
      .Field("decoration", &SeasonalEventWidgetController::decoration)
      .Field("eventBackgrounds", &SeasonalEventWidgetController::eventBackgrounds)
      .Field("eventIcons", &SeasonalEventWidgetController::eventIcons)
      .Field("eventTitles", &SeasonalEventWidgetController::eventTitles);
}

void SeasonalEventWidgetController::OnStart() {
  if (const SeasonalEventManager* season = SeasonalEventManager::Instance.get())
    seasonalEventType = season->currentSeasonalEventType;
  Invoke("Setup", 0.1f, [this] { Setup(); });
}

bool SeasonalEventWidgetController::IsUnlocked() const {
  const int level = LevelManager::GetPlayerPrefCumulativeLevel();
  // Level 3 and up is unlocked outright; level 2 also needs a stored room index of 10 or more, so
  // index 9 is still locked. A missing index reads as 0.
  return level >= 3 || (level == 2 && ZqPlayerPrefs::GetInt(RunKeys::kCurrentRoomIndex, 0) > 9);
}

UI_PanelSeasonal* SeasonalEventWidgetController::Panel() const {
  if (seasonalEventType == SeasonalEventType::Christmas)
    return engine::FindObjectOfType<UI_PanelChristmas>(true);
  // Anything but Christmas ends up here, None included, which is why Setup returns on None before
  // asking for a panel.
  return engine::FindObjectOfType<UI_PanelHalloween>(true);
}

void SeasonalEventWidgetController::Setup() {
  for (auto* list : {&eventBackgrounds, &eventIcons, &eventTitles}) {
    for (const auto& ref : *list)
      if (engine::Object* o = ref.get()) o->SetActive(false);
    // The lists hold no entry for None, so the enum value is shifted down by one. An index below 0
    // or past the end leaves the whole list hidden.
    const int entry = static_cast<int>(seasonalEventType) - 1;
    if (entry >= 0 && entry < static_cast<int>(list->size()))
      if (engine::Object* o = (*list)[static_cast<size_t>(entry)].get()) o->SetActive(true);
  }
  if (engine::TextBase* text = worldText.get()) {
    const bool early = LevelManager::GetPlayerPrefCumulativeLevel() < 2;
    std::string shown = WriteTranslated(*text, early ? "REACH WORLD *" : "REACH ROOM *");
    // Only the first star is replaced, and a translation without one is shown as it is. These
    // numbers are written apart from the limits in IsUnlocked, so a change to one needs a change
    // to the other.
    if (const size_t star = shown.find('*'); star != std::string::npos) shown.replace(star, 1, early ? "3" : "10");
    text->text = shown;
  }
  const bool unlocked = IsUnlocked();
  if (engine::Object* locked = lockedLayout.get()) locked->SetActive(!unlocked);
  if (engine::Button* control = button.get()) control->interactable = unlocked;
  // The decoration is only ever switched on here; while locked it keeps the state the scene gave
  // it.
  if (unlocked)
    if (engine::Object* decor = decoration.get()) decor->SetActive(true);
  if (seasonalEventType == SeasonalEventType::None) return;
  if (UI_PanelSeasonal* panel = Panel()) panel->Initialize();
  UpdateItemsNotif();
}

void SeasonalEventWidgetController::UpdateItemsNotif() {
  const UI_PanelSeasonal* panel = Panel();
  if (panel == nullptr) return;
  const int n = panel->GetRemainingItemsCount();
  if (engine::TextBase* text = numberOfItemsAvailable.get()) text->text = std::to_string(n);
  // At zero the text is still written, but the badge is hidden.
  if (engine::Object* badge = availableItemsNotif.get()) badge->SetActive(n != 0);
}

void SeasonalEventWidgetController::OnButtonClicked() {
  if (UIController* ui = UIController::Instance.get())
    ui->ShowPanel(seasonalEventType == SeasonalEventType::Christmas ? UIPanelName::CHRISTMAS : UIPanelName::HALLOWEEN);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
}

}  // namespace game
