#pragma once
// Which seasonal event runs (Halloween or Christmas, in Limited or Normal mode) and until when. The wallet's
// seasonal currency, the interface frame, the bubbles and the advent calendar listen to its change event; a
// listener that starts once the event is announced (isInitialized) applies it at once instead. The event
// the designers configured is announced once when the manager starts.
#include <map>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/time/DateTime.h"

namespace game {

class Timer;

enum class SeasonalEventType { None = 0, Halloween = 1, Christmas = 2 };
enum class SeasonalEventMode { Limited = 0, Normal = 1 };

class SeasonalEventManager : public engine::Component {
 public:
  ENGINE_TYPE(SeasonalEventManager)

 public:
  // A designers' local date and time.
  struct Date {
    static void Reflect(engine::FieldsBuilder<Date>& b);
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // The date as a local date-time; the minimum date for fields no calendar has.
    engine::DateTime ToDateTime() const;
  };

  static void Reflect(engine::FieldsBuilder<SeasonalEventManager>& b);

  static inline engine::Ref<SeasonalEventManager> Instance;
  static inline engine::Event<SeasonalEventType, SeasonalEventMode> OnSeasonalEventChanged;

  SeasonalEventType currentSeasonalEventType = SeasonalEventType::None;
  SeasonalEventMode currentSeasonalEventMode = SeasonalEventMode::Normal;
  bool isInitialized = false;
  std::map<SeasonalEventType, glm::vec4> enemiesColorByEvent;
  // The saved countdown to the event's end, restarted from the configured end at every launch.
  engine::Ref<Timer> timer;
  Date eventEndDate;
  engine::DateTime currentDayTime, eventEndDateTime;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Announces an event: listeners hear (new type, previous mode), then (new type, new mode).
  void SetSeasonalEvent(SeasonalEventType seasonalEventType, SeasonalEventMode seasonalEventMode);
  SeasonalEventType CurrentSeasonalEventType() const { return currentSeasonalEventType; }
  SeasonalEventMode CurrentSeasonalEventMode() const { return currentSeasonalEventMode; }
  void SetCurrentSeasonalEventType(SeasonalEventType value);
  void SetCurrentSeasonalEventMode(SeasonalEventMode value);
  glm::vec4 GetSeasonalEventEnemiesColor() const;

  // Runs `apply` with the running event at once when it is announced already, otherwise when it is
  // announced; tied to `owner`, so the subscription ends with it.
  template <class Apply>
  static void WhenAnnounced(engine::Component* owner, Apply apply) {
    SeasonalEventManager* manager = Instance.get();
    if (manager && manager->isInitialized) {
      apply(manager->currentSeasonalEventType, manager->currentSeasonalEventMode);
    } else {
      OnSeasonalEventChanged.Add(apply, owner);
    }
  }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SeasonalEventType, {"None", game::SeasonalEventType::None},
                  {"Halloween", game::SeasonalEventType::Halloween},
                  {"Christmas", game::SeasonalEventType::Christmas})
ENGINE_ENUM_NAMES(game::SeasonalEventMode, {"Limited", game::SeasonalEventMode::Limited},
                  {"Normal", game::SeasonalEventMode::Normal})
