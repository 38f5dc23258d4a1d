/*
 * Keeps the current seasonal event in one manager that survives scene loads and tells listeners
 * when its type or mode is set. OnCreate settles which manager is live and takes the current time;
 * OnStart builds the colour table, starts the countdown and announces the configured event last.
 */
#include "economy/SeasonalEventManager.h"

#include <stdexcept>
#include <string>

#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "ui/Timer.h"

namespace game {

ENGINE_REGISTER(SeasonalEventManager, engine::Component, "SeasonalEventManager")

void SeasonalEventManager::Date::Reflect(engine::FieldsBuilder<Date>& b) {
  b.Field("year", &Date::year)
      .Field("month", &Date::month)
      .Field("day", &Date::day)
      .Field("hour", &Date::hour)
      .Field("minute", &Date::minute)
      .Field("second", &Date::second);
}

// The constructor throws on fields such as month 2, day 30; catching it here lets OnStart carry on
// and announce the event.
engine::DateTime SeasonalEventManager::Date::ToDateTime() const {
  try {
    return engine::DateTime(year, month, day, hour, minute, second);
  } catch (const std::exception&) {
    engine::Log::Error("SeasonalEventManager: no such date " + std::to_string(year) + "-" + std::to_string(month) +
                       "-" + std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) +
                       ":" + std::to_string(second));
    return engine::DateTime::MinValue();
  }
}

void SeasonalEventManager::Reflect(engine::FieldsBuilder<SeasonalEventManager>& b) {
  b.Field("currentSeasonalEventType", &SeasonalEventManager::currentSeasonalEventType)
      .Field("currentSeasonalEventMode", &SeasonalEventManager::currentSeasonalEventMode)
      .Field("timer", &SeasonalEventManager::timer)
      .Field("eventEndDate", &SeasonalEventManager::eventEndDate);
}

// The first manager is the event's for the process; a later one removes itself.
void SeasonalEventManager::OnCreate() {
  // A manager already being destroyed does not count as live, so a new one may take its place.
  if (SeasonalEventManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  currentDayTime = engine::Clock::Current().LocalNow().WithKind(engine::DateTimeKind::Unspecified);
}

void SeasonalEventManager::OnStart() {
  // Keeps a surplus manager from announcing its own event.
  if (Instance.get() != this) return;
  enemiesColorByEvent = {{SeasonalEventType::None, {0, 0, 0, 0}},
                         {SeasonalEventType::Halloween, {1, 0.5f, 0, 1}},
                         {SeasonalEventType::Christmas, {0.0625f, 0.5f, 0, 1}}};
  eventEndDateTime = eventEndDate.ToDateTime();
  if (Timer* countdown = timer.get()) {
    // Measured from the time taken in OnCreate. An end one day and two hours ahead gives 93600
    // seconds, a past end a negative number.
    countdown->secondsToCompleteEvent = static_cast<int>((eventEndDateTime - currentDayTime).TotalSeconds());
    countdown->StartChrono();
  }
  // The configured event is announced once, so that every listener learns it.
  SetSeasonalEvent(currentSeasonalEventType, currentSeasonalEventMode);
}

void SeasonalEventManager::OnDestroy() {
  // A surplus manager must not clear the live one's handle when it goes.
  if (Instance.get() == this) Instance = nullptr;
}

// The value is not compared with the old one, so setting the same type again still notifies.
void SeasonalEventManager::SetCurrentSeasonalEventType(SeasonalEventType value) {
  currentSeasonalEventType = value;
  if (OnSeasonalEventChanged.Count() > 0) OnSeasonalEventChanged.Raise(value, currentSeasonalEventMode);
}

void SeasonalEventManager::SetCurrentSeasonalEventMode(SeasonalEventMode value) {
  currentSeasonalEventMode = value;
  if (OnSeasonalEventChanged.Count() > 0) OnSeasonalEventChanged.Raise(currentSeasonalEventType, value);
}

void SeasonalEventManager::SetSeasonalEvent(SeasonalEventType seasonalEventType,
                                            SeasonalEventMode seasonalEventMode) {
  SetCurrentSeasonalEventType(seasonalEventType);
  SetCurrentSeasonalEventMode(seasonalEventMode);
  // Set after both notifications, so a WhenAnnounced call made by a listener during the first
  // announcement still subscribes.
  isInitialized = true;
}

// Before OnStart fills the table the result is all zeros, the same as for None.
glm::vec4 SeasonalEventManager::GetSeasonalEventEnemiesColor() const {
  const auto it = enemiesColorByEvent.find(currentSeasonalEventType);
  return it == enemiesColorByEvent.end() ? glm::vec4(0) : it->second;
}

}  // namespace game
