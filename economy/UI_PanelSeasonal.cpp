/*
 * Fills the seasonal event panel with its reward cards, a collected counter and a description
 * chosen by the event's mode. UpdateCollectedItemsCount recounts from the cards' own state, then
 * tells the seasonal widget to update its notification. The Halloween variant runs the base steps
 * first and adds a free reward that depends on the full set; the Christmas variant adds one step
 * when shown.
 */
#include "economy/UI_PanelSeasonal.h"

#include <algorithm>
#include <string>

#include "economy/CurrencyManager.h"
#include "economy/SeasonalEventManager.h"
#include "economy/SeasonalEventWidgetController.h"
#include "economy/SeasonalRewardCard.h"
#include "engine/ui/PersistentCall.h"
#include "flow/MainMenuManager.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "ui/TranslationManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UI_PanelSeasonal, UIPanel, "UI_PanelSeasonal")
ENGINE_REGISTER(UI_PanelHalloween, UI_PanelSeasonal, "UI_PanelHalloween")
ENGINE_REGISTER(UI_PanelChristmas, UI_PanelSeasonal, "UI_PanelChristmas")
ENGINE_OPERATIONS(UI_PanelSeasonal, ENGINE_OP(Close), ENGINE_OP(GoToEvent))

void UI_PanelSeasonal::Reflect(engine::FieldsBuilder<UI_PanelSeasonal>& b) {
  b.Field("seasonalRewards", &UI_PanelSeasonal::seasonalRewards)
      .Field("goToEventButton", &UI_PanelSeasonal::goToEventButton)
      .Field("descriptionText", &UI_PanelSeasonal::descriptionText)
      .Field("normalModeDescription", &UI_PanelSeasonal::normalModeDescription)
      .Field("limitedModeDescription", &UI_PanelSeasonal::limitedModeDescription)
      .Field("showCollectedItemsCount", &UI_PanelSeasonal::showCollectedItemsCount)
      .Field("collectedItemsCount", &UI_PanelSeasonal::collectedItemsCount);
}

void UI_PanelSeasonal::OnStart() {
  Initialize();
}

void UI_PanelSeasonal::Initialize() {
  // The counter below reads isOwned from these cards, so they are initialized before it is
  // written.
  for (const auto& ref : seasonalRewards)
    if (SeasonalRewardCard* card = ref.get()) card->Initialize();
  if (engine::TextBase* count = collectedItemsCount.get()) {
    count->object().SetActive(showCollectedItemsCount);
    if (showCollectedItemsCount) UpdateCollectedItemsCount();
  }
  if (engine::TextBase* description = descriptionText.get()) {
    const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
    // A missing season manager counts as Normal mode, so the panel still gets a description and an
    // active event button.
    const bool normal = !season || season->currentSeasonalEventMode == SeasonalEventMode::Normal;
    WriteTranslated(*description, normal ? normalModeDescription : limitedModeDescription);
    if (engine::Object* go = goToEventButton.get()) go->SetActive(normal);
  }
}

int UI_PanelSeasonal::GetCollectedItemsCount() const {
  return static_cast<int>(std::count_if(seasonalRewards.begin(), seasonalRewards.end(), [](const auto& ref) {
    // An empty reference counts as not owned.
    return ref && ref->isOwned;
  }));
}

int UI_PanelSeasonal::GetRemainingItemsCount() const {
  int count = 0;
  for (const auto& ref : seasonalRewards) {
    const SeasonalRewardCard* card = ref.get();
    // A card counts when it is buyable and not yet owned, or when it is collectable whatever its
    // ownership. One that meets both conditions still adds only one.
    if (card && ((!card->isOwned && card->IsBuyable()) || card->isCollectable)) ++count;
  }
  return std::clamp(count, 0, static_cast<int>(seasonalRewards.size()));
}

void UI_PanelSeasonal::UpdateCollectedItemsCount() {
  // The translated heading is joined with the tally and assigned as the whole text: 3 owned cards
  // in a list of 8 give "3 / 8" on the second line.
  if (engine::TextBase* count = collectedItemsCount.get())
    count->text = WriteTranslated(*count, "<size=30>COLLECTED</size>") + "\n" +
                  std::to_string(GetCollectedItemsCount()) + " / " + std::to_string(seasonalRewards.size());
  // The controller is looked up on a plain object reference, and a missing link at any step just
  // skips the notification.
  if (UIController* ui = UIController::Instance.get())
    if (engine::Object* widget = ui->seasonalEventWidgetController.get())
      if (auto* controller = widget->GetComponent<SeasonalEventWidgetController>()) controller->UpdateItemsNotif();
}

void UI_PanelSeasonal::Close() {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::TITLE_SCREEN);
}

void UI_PanelSeasonal::GoToEvent() {
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->PlayEndlessLevel(true);
}

void UI_PanelHalloween::Reflect(engine::FieldsBuilder<UI_PanelHalloween>& b) {
  b.Field("freeReward", &UI_PanelHalloween::freeReward)
      .Field("freeRewardButton", &UI_PanelHalloween::freeRewardButton)
      .Field("freeRewardPreview", &UI_PanelHalloween::freeRewardPreview)
      .Field("claimText", &UI_PanelHalloween::claimText);
}

void UI_PanelHalloween::Initialize() {
  UI_PanelSeasonal::Initialize();
  // The free card has its own reference, so the base class's loop over seasonalRewards does not
  // reach it through this field.
  if (SeasonalRewardCard* free = freeReward.get()) free->Initialize();
}

void UI_PanelHalloween::UpdateCollectedItemsCount() {
  UI_PanelSeasonal::UpdateCollectedItemsCount();
  // The list size includes empty slots but the collected count does not, so a single empty slot
  // keeps this false. An empty list compares 0 with 0 and gives true.
  const bool allOwned = GetCollectedItemsCount() == static_cast<int>(seasonalRewards.size());
  const SeasonalRewardCard* free = freeReward.get();
  // The button can be pressed only between completing the set and owning the free card; without a
  // free card it stays disabled.
  if (engine::Button* button = freeRewardButton.get()) button->interactable = allOwned && free && !free->isOwned;
  if (engine::TextBase* claim = claimText.get()) {
    claim->object().SetActive(allOwned);
    if (allOwned) WriteTranslated(*claim, "OWNED");
  }
  if (engine::Image* preview = freeRewardPreview.get()) preview->object().SetActive(allOwned);
}

void UI_PanelChristmas::Show(float animDuration) {
  UI_PanelSeasonal::Show(animDuration);
  // The slots panel is optional, and its state is set only after the base class has begun showing
  // this panel.
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

}  // namespace game
