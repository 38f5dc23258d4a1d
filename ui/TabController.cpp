#include "ui/TabController.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "ui/TabsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(TabController, engine::Component, "TabController")
ENGINE_OPERATIONS(TabController, ENGINE_OP(Select))

void TabController::Reflect(engine::FieldsBuilder<TabController>& b) {
  b.Field("panelToShow", &TabController::panelToShow)
      .Field("isSelected", &TabController::isSelected)
      .Field("icon", &TabController::icon)
      .Field("iconInitialPosition", &TabController::iconInitialPosition)
      .Field("selectOffset", &TabController::selectOffset)
      .Field("selectDuration", &TabController::selectDuration)
      .Field("unselectDuration", &TabController::unselectDuration)
      .Field("selectEase", &TabController::selectEase)
      .Field("unselectEase", &TabController::unselectEase)
      .Field("selectedLayout", &TabController::selectedLayout)
      .Field("notificationDot", &TabController::notificationDot)
      .Field("notificationsCounter", &TabController::notificationsCounter)
      .Field("firstTimeUserExperienceUIElement", &TabController::firstTimeUserExperienceUIElement)
      .Field("tabsManager", &TabController::tabsManager);
}

namespace {

void MoveIcon(engine::RectTransform* icon, const glm::vec3& to, float duration, engine::Ease ease) {
  if (icon == nullptr) return;
  engine::Tweens::Kill(icon->transform());
  engine::DOLocalMove(icon->transform(), to, duration).SetEase(ease);
}

}  // namespace

void TabController::OnStart() {
  if (isSelected) Select();
  Invoke("UpdateNotificationDot", 0.25f, [this] { UpdateNotificationDot(); });
}

void TabController::Select() {
  if (engine::Object* layout = selectedLayout.get(); layout && layout->activeSelf()) {
    for (UIPanel* panel : engine::FindObjectsOfType<UIPanel>()) {
      if (panel->PanelName != UIPanelName::CHRISTMAS && panel->PanelName != UIPanelName::SETTINGS) continue;
      if (UIController* ui = UIController::Instance.get()) ui->ReOpen(panelToShow);
      break;
    }
    return;
  }
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) {
    if (panelToShow == UIPanelName::TITLE_SCREEN) {
      slots->htNumber = 0;
      slots->SetHTState(true);
    } else {
      slots->SetHTState(false);
    }
  }
  if (TabsManager* bar = tabsManager.get()) bar->UnselectAll();
  if (engine::Object* layout = selectedLayout.get()) layout->SetActive(true);
  MoveIcon(icon.get(), iconInitialPosition + selectOffset, selectDuration, selectEase);
  if (panelToShow != UIPanelName::UNDEFINED)
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(panelToShow, true);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  isSelected = true;
  UpdateNotificationDot();
  const std::string openings = UIPanelNameText(panelToShow) + "Openings";
  ZqPlayerPrefs::SetInt(openings, ZqPlayerPrefs::GetInt(openings, 0) + 1);
}

void TabController::Unselect() {
  // The home tab's achievements panel and upgrade popup, and the squad tab's card popup, are screens this
  // build does not have yet.
  if (engine::Object* layout = selectedLayout.get()) layout->SetActive(false);
  MoveIcon(icon.get(), iconInitialPosition, unselectDuration, unselectEase);
  isSelected = false;
  UpdateNotificationDot();
}

void TabController::UpdateNotificationDot() {
  // The counts come from the shop, the squad cards, the hero's perks and the event widgets, none of which
  // this build has: every tab keeps its count.
  const bool shown = notificationsCount > 0 && !isSelected;
  if (engine::Object* dot = notificationDot.get()) dot->SetActive(shown);
  if (engine::TextBase* counter = notificationsCounter.get())
    counter->text = shown ? std::to_string(notificationsCount) : std::string();
}

}  // namespace game
