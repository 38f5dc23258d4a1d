/*
 * Runs the Christmas advent calendar: it picks the week to show, fills in its cells, week label
 * and progress bar, and decides when the popup opens by itself. Creation prepares the cells and
 * the page. Half a second after the start it waits for the seasonal event announcement, which may
 * open the popup and reveals the calendar button. The current week is derived from the cells'
 * unlocking times, and a stored flag keeps the popup from opening by itself again once it has been
 * opened.
 */
#include "economy/AdventCalendarManager.h"

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AdventCalendarReward.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "publisher/VQToolTimeManager.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(AdventCalendarManager, engine::Component, "AdventCalendarManager")
ENGINE_OPERATIONS(AdventCalendarManager, ENGINE_OP(Open), ENGINE_OP(Close))

void AdventCalendarManager::AdventCalendarRewardWeek::Reflect(engine::FieldsBuilder<AdventCalendarRewardWeek>& b) {
  b.Field("page", &AdventCalendarRewardWeek::page)
      .Field("adventCalendarRewards", &AdventCalendarRewardWeek::adventCalendarRewards);
}

void AdventCalendarManager::Reflect(engine::FieldsBuilder<AdventCalendarManager>& b) {
  b.Field("adventCalendarRewardWeeks", &AdventCalendarManager::adventCalendarRewardWeeks)
      .Field("progressBar", &AdventCalendarManager::progressBar)
      .Field("weekText", &AdventCalendarManager::weekText)
      .Field("panel", &AdventCalendarManager::panel)
      .Field("adventCalendarButton", &AdventCalendarManager::adventCalendarButton)
      .Field("endDate", &AdventCalendarManager::endDate);
}

// The stored number is the inverse of the flag: 0 means true and 1 means false. A missing key
// therefore reads as a cold boot.
bool AdventCalendarManager::coldBoot() {
  return ZqPlayerPrefs::GetInt(kColdBootKey, 0) == 0;
}

void AdventCalendarManager::SetColdBoot(bool value) {
  ZqPlayerPrefs::SetInt(kColdBootKey, value ? 0 : 1);
}

void AdventCalendarManager::OnCreate() {
  Initialize();
}

void AdventCalendarManager::OnStart() {
  // From the end date on, the event is not waited for, so neither the automatic opening nor the
  // reveal of the button happens.
  if (VQToolTimeManager::Now() >= endDate.ToDateTime()) return;
  Invoke("CheckForCalendar", 0.5f, [this] { CheckForCalendar(); });
}

void AdventCalendarManager::Initialize() {
  // Cells are initialized before the week is looked up, because the lookup reads their unlocking
  // times.
  for (const AdventCalendarRewardWeek& week : adventCalendarRewardWeeks)
    for (const auto& ref : week.adventCalendarRewards)
      if (AdventCalendarReward* cell = ref.get()) cell->Initialize();
  const int current = GetCurrentWeekIndex();
  // Before the first cell's time there is no current week, so pages and display stay as they are
  // in the scene.
  if (current < 0) return;
  currentAdventCalendarWeek = current;
  for (size_t i = 0; i < adventCalendarRewardWeeks.size(); ++i)
    if (engine::Object* page = adventCalendarRewardWeeks[i].page.get()) page->SetActive(static_cast<int>(i) == current);
  UpdateDisplay();
}

// Searches from the last week back and returns the first one with a cell whose time has come. With
// weeks starting on the 1st, 8th and 15th, the 9th skips index 2 and returns 1. This gives the
// latest week only if the weeks are listed in date order; -1 means nothing has unlocked.
int AdventCalendarManager::GetCurrentWeekIndex() const {
  const engine::DateTime now = VQToolTimeManager::Now();
  for (int w = static_cast<int>(adventCalendarRewardWeeks.size()) - 1; w >= 0; --w) {
    const auto& cells = adventCalendarRewardWeeks[static_cast<size_t>(w)].adventCalendarRewards;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
      if (const AdventCalendarReward* cell = it->get(); cell && cell->unlockingDateTime <= now) return w;
  }
  return -1;
}

void AdventCalendarManager::UpdateDisplay() {
  if (currentAdventCalendarWeek < 0 || currentAdventCalendarWeek >= static_cast<int>(adventCalendarRewardWeeks.size()))
    return;
  for (const auto& ref : adventCalendarRewardWeeks[static_cast<size_t>(currentAdventCalendarWeek)].adventCalendarRewards)
    if (AdventCalendarReward* cell = ref.get()) cell->UpdateDisplay();
  UpdateProgressBar();
  if (engine::TextBase* text = weekText.get()) {
    std::string shown = WriteTranslated(*text, "WEEK *");
    // The star in the translated text marks the place of the number, counted from 1, so index 1
    // shows as 2. A translation without a star is shown unchanged.
    if (const size_t star = shown.find('*'); star != std::string::npos)
      shown.replace(star, 1, std::to_string(currentAdventCalendarWeek + 1));
    text->text = shown;
  }
}

void AdventCalendarManager::UpdateProgressBar() {
  engine::Image* bar = progressBar.get();
  if (bar == nullptr || adventCalendarRewardWeeks.empty()) return;
  const auto& lastWeek = adventCalendarRewardWeeks.back().adventCalendarRewards;
  const AdventCalendarReward* last = lastWeek.empty() ? nullptr : lastWeek.back().get();
  // Keeps the division below from having a zero or negative divisor.
  if (last == nullptr || last->unlockingDate.day <= 0) return;
  // The fill is the day of the month over the day of the last cell: on the 6th, with a last cell
  // on the 24th, it is 0.25. Later days are clamped to a full bar.
  bar->SetFillAmount(std::clamp(static_cast<float>(VQToolTimeManager::Now().Day()) /
                                    static_cast<float>(last->unlockingDate.day), 0.0f, 1.0f));
}

void AdventCalendarManager::CheckForCalendar() {
  SeasonalEventManager::WhenAnnounced(this, [this](SeasonalEventType type, SeasonalEventMode mode) {
    OnSeasonalEventInitialized(type, mode);
  });
}

void AdventCalendarManager::OnSeasonalEventInitialized(SeasonalEventType seasonalEventType,
                                                       SeasonalEventMode seasonalEventMode) {
  if (!first) first = FirstTimeUserExperienceManager::Instance.get();
  if (seasonalEventType != SeasonalEventType::Christmas || seasonalEventMode != SeasonalEventMode::Normal) return;
  const FirstTimeUserExperienceManager* tutorial = first.get();
  const bool tutorialRunning = tutorial && tutorial->isSequenceOccuring;
  const bool maskShown = tutorial && tutorial->mask && tutorial->mask->activeInHierarchy();
  // The popup opens by itself only when a reward is waiting, no tutorial sequence or mask is in
  // the way and the cold boot flag is still set. A missing tutorial manager blocks nothing.
  if (RewardsToBeClaimed() > 0 && !tutorialRunning && coldBoot() && !maskShown) Open();
  // The button depends only on a week having begun, so it appears even when the popup stays
  // closed.
  if (GetCurrentWeekIndex() >= 0)
    if (engine::Object* calendarButton = adventCalendarButton.get()) calendarButton->SetActive(true);
}

int AdventCalendarManager::RewardsToBeClaimed() const {
  // An index of -1 is treated as the first week; with no weeks at all the next line returns 0.
  // Only this one week is counted, so unclaimed rewards of earlier weeks do not open the popup.
  const int week = std::max(0, GetCurrentWeekIndex());
  if (week >= static_cast<int>(adventCalendarRewardWeeks.size())) return 0;
  int count = 0;
  for (const auto& ref : adventCalendarRewardWeeks[static_cast<size_t>(week)].adventCalendarRewards)
    if (const AdventCalendarReward* cell = ref.get(); cell && cell->IsUnlocked() && !cell->hasBeenClaimed) ++count;
  return count;
}

bool AdventCalendarManager::IsOpen() const {
  const Juicy::JuicyPopup* popup = panel.get();
  return popup && popup->object().activeInHierarchy();
}

void AdventCalendarManager::Open() {
  if (Juicy::JuicyPopup* popup = panel.get()) popup->Open();
  // Any opening clears the flag, one from a control included, so the popup will not open by itself
  // until the flag is set again.
  SetColdBoot(false);
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

void AdventCalendarManager::Close() {
  if (Juicy::JuicyPopup* popup = panel.get()) popup->Close();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelClosedSound();
  // The HT state comes back 0.4 seconds after closing starts, not at once. The callback captures
  // nothing and looks the panel up when it runs.
  Invoke("ShowSmallVideo", 0.4f, [] {
    if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(true);
  });
}

}  // namespace game
