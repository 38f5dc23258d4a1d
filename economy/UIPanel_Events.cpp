/*
 * Sets up the event widgets whenever the panel is enabled and places the scroll list whenever it
 * is shown. OnEnable decides which widgets are active and starts their checks, and OnDisable stops
 * them. Show places the list at once, ShowInstantly after a short delay.
 */
#include "economy/UIPanel_Events.h"

#include "economy/EventWidgetController.h"
#include "economy/SeasonalEventManager.h"
#include "engine/ui/PersistentCall.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Events, UIPanel, "UIPanel_Events")
ENGINE_OPERATIONS(UIPanel_Events, ENGINE_OP(Close))

void UIPanel_Events::Reflect(engine::FieldsBuilder<UIPanel_Events>& b) {
  b.Field("eventWidgets", &UIPanel_Events::eventWidgets).Field("rect", &UIPanel_Events::rect);
}

void UIPanel_Events::OnEnable() {
  UIPanel::OnEnable();
  const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
  for (const auto& ref : eventWidgets) {
    EventWidgetController* widget = ref.get();
    if (widget == nullptr) continue;
    if (widget->seasonalEventType != SeasonalEventType::None) {
      // Without a season manager this is false, so seasonal widgets are hidden; widgets of type
      // None stay visible in any case.
      const bool running = season && season->currentSeasonalEventType == widget->seasonalEventType &&
                           season->currentSeasonalEventMode == SeasonalEventMode::Normal;
      widget->object().SetActive(running);
    } else {
      widget->object().SetActive(true);
    }
    // Checks start on hidden widgets too, and OnDisable stops them over the same full list.
    widget->StartChecks();
  }
}

void UIPanel_Events::OnDisable() {
  for (const auto& ref : eventWidgets)
    if (EventWidgetController* widget = ref.get()) widget->StopChecks();
}

void UIPanel_Events::ShowInstantly() {
  Invoke("setOpen", 0.05f, [this] { setOpen(); });
  UIPanel::ShowInstantly();
}

void UIPanel_Events::Show(float animDuration) {
  setOpen();
  UIPanel::Show(animDuration);
}

// The empty override replaces whatever the base class would do here.
void UIPanel_Events::ReOpenAction() {}

void UIPanel_Events::Close() {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::TITLE_SCREEN);
}

void UIPanel_Events::setOpen() {
  engine::ScrollRect* scroll = rect.get();
  if (scroll == nullptr) return;
  const FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
  // A vertical value of 1 is the top; 0.4 is used only if the tutorial manager exists and a
  // sequence is running.
  scroll->SetNormalizedPosition(tutorial && tutorial->isSequenceOccuring ? glm::vec2(0, 0.4f) : glm::vec2(0, 1));
}

}  // namespace game
