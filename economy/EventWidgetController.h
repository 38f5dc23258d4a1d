#pragma once
// One timed event mode of the menu's events panel (solo run, endless, a seasonal endless, the gold room's
// bonus level). Launching it starts a cooldown on its saved countdown, so a cooldown survives a restart;
// a rewarded video or gems end it early.
#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class RewardedButtonRefreshEvent;
class Timer;
enum class GameMode;

class EventWidgetController : public engine::Component {
  ENGINE_TYPE(EventWidgetController)
 public:
  enum class EventState { None = 0, Ready = 1, Refreshing = 2, Locked = 3 };
  // One gem per started 20 minutes of the cooldown left.
  static constexpr int kSecondsPerGem = 1200;
  static constexpr float kCheckSeconds = 0.125f;

  static void Reflect(engine::FieldsBuilder<EventWidgetController>& b);

  // The mode the widget launches (set in content).
  GameMode eventType{};
  // None for all-year widgets.
  SeasonalEventType seasonalEventType = SeasonalEventType::None;
  EventState currentEventState = EventState::Ready;
  engine::Ref<engine::TextBase> title, refreshIn;
  engine::Ref<engine::Image> preview;
  engine::Ref<engine::Object> availableLayout, refreshingLayout;
  int refreshDuration = 3600;
  engine::Ref<Timer> timer;
  engine::Ref<RewardedButtonRefreshEvent> refreshButton;
  engine::Ref<engine::Button> gemsRefreshButton;
  engine::Ref<engine::TextBase> gemsRefreshText;
  engine::Ref<engine::Button> launchEventButton;

  EventState CurrentEventState() const { return currentEventState; }
  void SetCurrentEventState(EventState value);
  void OnEventStateChanged(EventState previousEventState, EventState newEventState);
  void CheckForTimer();
  // The launch control: only a ready widget starts its cooldown.
  void Launch();
  // Ends a running cooldown within a second; the next check makes the widget ready.
  void Refresh();
  // The gem control: the price shown goes through the gem confirmation, and is paid only while the cooldown
  // still runs when confirmed.
  void RefreshWithGems();
  static int GemPrice(double secondsLeft);
  // The launch control's run: the widget's mode (a seasonal widget runs the event's endless variant).
  void PlayMode();

  // The events panel's repeated check, started once however often the panel is enabled.
  void StartChecks();
  void StopChecks();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::EventWidgetController::EventState, {"None", game::EventWidgetController::EventState::None},
                  {"Ready", game::EventWidgetController::EventState::Ready},
                  {"Refreshing", game::EventWidgetController::EventState::Refreshing},
                  {"Locked", game::EventWidgetController::EventState::Locked})
