/*
 * Switches one tab of the bottom bar on or off and keeps its notification dot current. Select
 * first has TabsManager unselect the tabs in its list, then sets this one up, so those two halves
 * cannot be swapped. Select and Unselect both call UpdateNotificationDot, which takes its number
 * from CountWaiting and depends on isSelected being set beforehand. Managers are reached through
 * their static instances, and a missing one is skipped.
 */
#include "ui/TabController.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsPanel.h"
#include "economy/CurrencyManager.h"
#include "economy/EventWidgetController.h"
#include "economy/GoldRoomKeys.h"
#include "flow/GameManager.h"
#include "engine/kernel/Find.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "squad/HeroManager.h"
#include "squad/Popup_UpgradeSquad.h"
#include "squad/SquadManager.h"
#include "squad/UIPanel_Squad.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/FirstTimeUserExperienceUIElement.h"
#include "ui/TabsManager.h"
#include "ui/Timer.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(TabController, engine::Component, "TabController")
ENGINE_OPERATIONS(TabController, ENGINE_OP(Select))

void TabController::Reflect(engine::FieldsBuilder<TabController>& b) {
  // notificationsCount is not among the fields: it starts at 0 and changes at run time.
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

// Kills the move still running on the icon before starting the next, so that two tweens never pull
// it to different places. The target is an absolute position, so an interrupted move leaves no
// drift behind.
void MoveIcon(engine::RectTransform* icon, const glm::vec3& to, float duration, engine::Ease ease) {
  if (icon == nullptr) return;
  engine::Tweens::Kill(icon->transform());
  engine::DOLocalMove(icon->transform(), to, duration).SetEase(ease);
}

}  // namespace

void TabController::OnStart() {
  if (isSelected) Select();
  // CountWaiting treats a missing manager as nothing waiting, so this later count picks up
  // managers that were not there yet at the start.
  Invoke("UpdateNotificationDot", 0.25f, [this] { UpdateNotificationDot(); });
}

void TabController::Select() {
  // The active layout, not isSelected, tells that the tab is already open. Such a press only asks
  // for the screen again, once at most, if a Christmas or settings panel is found; it makes no
  // sound and counts no opening.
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
  // Must come before the lines below: if this tab is in the bar's list, it is unselected too,
  // which hides its layout, sends its icon back and clears isSelected.
  if (TabsManager* bar = tabsManager.get()) bar->UnselectAll();
  if (engine::Object* layout = selectedLayout.get()) layout->SetActive(true);
  MoveIcon(icon.get(), iconInitialPosition + selectOffset, selectDuration, selectEase);
  // An UNDEFINED tab opens no screen but is still selected and counted.
  if (panelToShow != UIPanelName::UNDEFINED)
    if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(panelToShow, true);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  // Set before the dot is refreshed, as a selected tab hides its dot.
  isSelected = true;
  UpdateNotificationDot();
  // One counter per panel name; a missing one reads as 0, so the first opening stores 1.
  const std::string openings = UIPanelNameText(panelToShow) + "Openings";
  ZqPlayerPrefs::SetInt(openings, ZqPlayerPrefs::GetInt(openings, 0) + 1);
}

// Also runs on tabs that were not selected, so each step has to be harmless when repeated.
void TabController::Unselect() {
  if (panelToShow == UIPanelName::TITLE_SCREEN) {
    if (AchievementsPanel* achievements = AchievementsPanel::Instance.get())
      achievements->object().SetActive(false);
    if (const Popup_UpgradeSquad* upgrades = Popup_UpgradeSquad::Instance.get())
      if (Juicy::JuicyPopup* popup = upgrades->popup.get()) popup->object().SetActive(false);
  } else if (panelToShow == UIPanelName::SQUAD) {
    if (const UIPanel_Squad* squad = UIPanel_Squad::OfScene())
      if (engine::Object* cardPopup = squad->popUp.get()) cardPopup->SetActive(false);
  }
  if (engine::Object* layout = selectedLayout.get()) layout->SetActive(false);
  MoveIcon(icon.get(), iconInitialPosition, unselectDuration, unselectEase);
  isSelected = false;
  UpdateNotificationDot();
}

int TabController::CountWaiting() const {
  switch (panelToShow) {
    case UIPanelName::HERO: {
      const CurrencyManager* wallet = CurrencyManager::Instance.get();
      const UIController* ui = UIController::Instance.get();
      const HeroManager* hero = HeroManager::instance.get();
      // Having exactly the price is enough. The tab counts 1 at most, however many perks could be
      // bought.
      if (!wallet || !ui || wallet->totalCurrency < ui->GetPricePerks()) return 0;
      return hero && hero->PerksAvailable() ? 1 : 0;
    }
    case UIPanelName::SQUAD: {
      const SquadManager* squad = SquadManager::Instance.get();
      return squad ? squad->GetAllUpgradableUnits() : 0;
    }
    case UIPanelName::EVENTS: {
      int ready = 0;
      for (const EventWidgetController* widget : engine::FindObjectsOfType<EventWidgetController>(true)) {
        // A gold room widget counts only when the stored keys equal kMax; another widget counts
        // when its countdown is not running. Each comparison adds 1 or 0, and a widget without a
        // timer adds nothing.
        if (widget->eventType == GameMode::GoldRoom)
          ready += ZqPlayerPrefs::GetInt(GoldRoomKeys::kKey, 0) == GoldRoomKeys::kMax;
        else if (const Timer* countdown = widget->timer.get())
          ready += !countdown->timerNext.timerActivate;
      }
      return ready;
    }
    // The daily shop's free items belong to a screen this build does not have: that tab keeps its count.
    default:
      return notificationsCount;
  }
}

void TabController::UpdateNotificationDot() {
  // While the padlock is closed, the dot, its text and the stored count all stay as they are.
  if (const FirstTimeUserExperienceUIElement* padlock = firstTimeUserExperienceUIElement.get())
    if (!padlock->IsUnlocked()) return;
  notificationsCount = CountWaiting();
  // With 3 things waiting, an unselected tab shows the dot and "3"; once selected it hides the dot
  // and empties the text, but notificationsCount remains 3.
  const bool shown = notificationsCount > 0 && !isSelected;
  if (engine::Object* dot = notificationDot.get()) dot->SetActive(shown);
  if (engine::TextBase* counter = notificationsCounter.get())
    counter->text = shown ? std::to_string(notificationsCount) : std::string();
}

}  // namespace game
