/*
 * Keeps one event widget in step with its countdown. A repeated check compares the timer with the
 * current state and switches between Ready and Refreshing; SetCurrentEventState then swaps the
 * layouts, blocks or frees the launch button and, on leaving Ready for Refreshing, starts the
 * countdown. Refresh only shortens that countdown and leaves the switch back to Ready to the next
 * check. RefreshWithGems reaches Refresh through a balance test and a confirmation. StartChecks
 * has to run before the widget follows its timer.
 */
#include "economy/EventWidgetController.h"

#include <cmath>
#include <string>

#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"
#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "publisher/RewardedButtonRefreshEvent.h"
#include "shop/PurchaseValidationController.h"
#include "ui/HintPanel.h"
#include "ui/Timer.h"

namespace game {

ENGINE_REGISTER(EventWidgetController, engine::Component, "EventWidgetController")
ENGINE_OPERATIONS(EventWidgetController, ENGINE_OP(Launch), ENGINE_OP(Refresh), ENGINE_OP(RefreshWithGems),
                  ENGINE_OP(PlayMode))

namespace {
// StartChecks and StopChecks share this name because the repeated call is cancelled by name.
constexpr const char* kCheck = "CheckForTimer";
}

void EventWidgetController::Reflect(engine::FieldsBuilder<EventWidgetController>& b) {
  b.Field("eventType", &EventWidgetController::eventType)
      .Field("seasonalEventType", &EventWidgetController::seasonalEventType)
      .Field("currentEventState", &EventWidgetController::currentEventState)
      .Field("title", &EventWidgetController::title)
      .Field("refreshIn", &EventWidgetController::refreshIn)
      .Field("preview", &EventWidgetController::preview)
      .Field("availableLayout", &EventWidgetController::availableLayout)
      .Field("refreshingLayout", &EventWidgetController::refreshingLayout)
      .Field("refreshDuration", &EventWidgetController::refreshDuration)
      .Field("timer", &EventWidgetController::timer)
      .Field("refreshButton", &EventWidgetController::refreshButton)
      .Field("gemsRefreshButton", &EventWidgetController::gemsRefreshButton)
      .Field("gemsRefreshText", &EventWidgetController::gemsRefreshText)
      .Field("launchEventButton", &EventWidgetController::launchEventButton);
}

// The handler runs before the field is written, so during it currentEventState still holds the old
// state. Setting the state it already has skips the handler and so cannot start the countdown
// again.
void EventWidgetController::SetCurrentEventState(EventState value) {
  if (value != currentEventState) OnEventStateChanged(currentEventState, value);
  currentEventState = value;
}

void EventWidgetController::OnEventStateChanged(EventState previousEventState, EventState newEventState) {
  switch (newEventState) {
    case EventState::Refreshing:
      if (engine::Object* layout = availableLayout.get()) layout->SetActive(false);
      if (engine::Object* layout = refreshingLayout.get()) layout->SetActive(true);
      if (RewardedButtonRefreshEvent* video = refreshButton.get()) video->object().SetActive(true);
      if (engine::Button* launch = launchEventButton.get()) launch->interactable = false;
      // Only a change from Ready starts the countdown, with its length taken from refreshDuration.
      // Coming from None or Locked, just the layouts and buttons change.
      if (previousEventState == EventState::Ready)
        if (Timer* countdown = timer.get()) {
          countdown->secondsToCompleteEvent = refreshDuration;
          countdown->StartChrono();
        }
      break;
    case EventState::Ready:
      if (engine::Object* layout = availableLayout.get()) layout->SetActive(true);
      if (engine::Object* layout = refreshingLayout.get()) layout->SetActive(false);
      if (engine::Button* launch = launchEventButton.get()) launch->interactable = true;
      break;
    // None and Locked leave the layouts, buttons and countdown as they were.
    default:
      break;
  }
}

// Rounds up in floating point, so a started block costs a whole gem: 3600 seconds give 3, 3601
// give 4, 1 gives 1 and 0 gives 0.
int EventWidgetController::GemPrice(double secondsLeft) {
  return static_cast<int>(std::ceil(secondsLeft / kSecondsPerGem));
}

void EventWidgetController::CheckForTimer() {
  Timer* countdown = timer.get();
  if (countdown == nullptr) return;
  const bool running = countdown->timerNext.timerActivate;
  // An inactive timer counts as finished whatever time it still reports. The timer overrides every
  // other state here, Locked included.
  if (!running || countdown->timerNext.timeLeft <= engine::TimeSpan::Zero()) {
    if (currentEventState != EventState::Ready) SetCurrentEventState(EventState::Ready);
  } else if (currentEventState != EventState::Refreshing) {
    SetCurrentEventState(EventState::Refreshing);
  }
  // Rewritten at each check, after any state change, so the price drops as the cooldown runs down.
  if (engine::TextBase* price = gemsRefreshText.get())
    price->text = std::to_string(GemPrice(countdown->timerNext.timeLeft.TotalSeconds()));
}

void EventWidgetController::Launch() {
  if (currentEventState == EventState::Ready) SetCurrentEventState(EventState::Refreshing);
}

void EventWidgetController::Refresh() {
  if (currentEventState != EventState::Refreshing) return;
  // Takes off the whole seconds and leaves the fraction: with 754.6 seconds left, 754 are removed
  // and 0.6 still run out before CheckForTimer sees the end.
  if (Timer* countdown = timer.get())
    countdown->RemoveTimeDirectly(static_cast<int>(countdown->timerNext.timeLeft.TotalSeconds()));
}

void EventWidgetController::RefreshWithGems() {
  Timer* countdown = timer.get();
  if (currentEventState != EventState::Refreshing || countdown == nullptr) return;
  // The price the widget shows is the one asked (and checked again when confirmed).
  int price = GemPrice(countdown->timerNext.timeLeft.TotalSeconds());
  // The text can be one check old, so the number on screen wins over the fresh one. The computed
  // price remains when there is no text or no price can be read from it.
  if (const engine::TextBase* shown = gemsRefreshText.get())
    price = PurchaseValidationController::ReadPrice(shown->text).value_or(price);
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  // A missing wallet is handled like a short balance: the hint appears and no confirmation opens.
  if (wallet == nullptr || wallet->totalHardCurrency < price) {
    HintPanel::Instance()->Show("钻石不足");
    return;
  }
  PurchaseValidationController* confirmation = PurchaseValidationController::Instance.get();
  if (confirmation == nullptr) return engine::Log::Error("No gem confirmation in the scene: the cooldown runs on");
  // The answer may come after the widget is gone, so the callback keeps a handle and looks the
  // widget up again instead of using a raw pointer.
  engine::Ref<EventWidgetController> self(this);
  PurchaseValidationController::Request request;
  request.kind = PurchaseValidationController::Kind::EventRefresh;
  request.requester = engine::Ref<engine::Component>(this);
  request.price = price;
  request.chargeHere = true;
  // Charged only while the cooldown still runs: a widget ready by the time of the confirmation costs nothing.
  request.confirm = [self] {
    EventWidgetController* widget = self.get();
    if (widget == nullptr || widget->currentEventState != EventState::Refreshing) return false;
    widget->Refresh();
    return true;
  };
  confirmation->OpenPopUp(std::move(request));
}

void EventWidgetController::PlayMode() {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  if (menu == nullptr) return;
  // Modes other than these two start nothing here.
  if (eventType == GameMode::SoloRun) menu->PlaySoloRunLevel();
  if (eventType == GameMode::Endless) menu->PlayEndlessLevel(seasonalEventType != SeasonalEventType::None);
}

void EventWidgetController::StartChecks() {
  // Without a video button no check is started, so the timer does not drive that widget's state.
  if (refreshButton.get() == nullptr) return;
  CancelInvoke(kCheck);  // a panel enabled again keeps a single check
  InvokeRepeating(kCheck, kCheckSeconds, kCheckSeconds, [this] { CheckForTimer(); });
}

void EventWidgetController::StopChecks() {
  CancelInvoke(kCheck);
}

}  // namespace game
