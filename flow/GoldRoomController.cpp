/*
 * Runs the gold room's countdown and settles the room when it ends. The trigger starts Timer; its
 * first expiry pauses the run and shows the offer, which ExtendTimer answers by resuming the run
 * and starting Timer again. Two flags steer this: timerStarted is true while a clock runs,
 * startedOnce from the first expiry on. EndLevel, reached from the second expiry or as a
 * registered operation, works out the amounts for the end screen.
 */
#include "flow/GoldRoomController.h"

#include <algorithm>
#include <cstdio>

#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/MiniGameCurrencyUI.h"
#include "engine/kernel/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "flow/GameManager.h"
#include "flow/TransitionManager.h"

namespace game {

ENGINE_REGISTER(GoldRoomController, engine::Component, "GoldRoomController")
ENGINE_OPERATIONS(GoldRoomController, ENGINE_OP(ExtendTimer), ENGINE_OP(EndLevel), ENGINE_OP(Leave))

namespace {

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

void GoldRoomController::Reflect(engine::FieldsBuilder<GoldRoomController>& b) {
  b.Field("seconds", &GoldRoomController::seconds)
      .Field("softCurrencyDivider", &GoldRoomController::softCurrencyDivider)
      .Field("timerUI", &GoldRoomController::timerUI)
      .Field("retryUI", &GoldRoomController::retryUI)
      .Field("chronoText", &GoldRoomController::chronoText)
      .Field("popUp", &GoldRoomController::popUp)
      .Field("softCountText", &GoldRoomController::softCountText)
      .Field("hardCountText", &GoldRoomController::hardCountText)
      .Field("miniGame", &GoldRoomController::miniGame);
}

void GoldRoomController::OnStart() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  // Remembered so that EndLevel can show only what the room added: 120 on entry and 123 at the end
  // shows 3.
  startingHardCurrency = wallet ? wallet->totalHardCurrency : 0;
  AchievementsManager::Report("GOLDROOM_VISITED_DAILY", 1);
}

void GoldRoomController::OnTriggerEnter(engine::Collider& other) {
  // The clock runs twice at most: the first countdown, started here, and the one extension.
  if (!other.CompareTag("RallyPoint") || timerStarted || startedOnce) return;
  StartRoutine(Timer());
}

engine::Routine GoldRoomController::Timer() {
  if (engine::TextBase* clock = chronoText.get()) {
    clock->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(clock->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
  SetShown(timerUI, true);
  timerStarted = true;
  // startedOnce is still false during the first countdown, so that one lasts the configured
  // seconds and the next one kExtensionSeconds.
  remaining_ = static_cast<float>(startedOnce ? kExtensionSeconds : seconds);
  while (remaining_ > 0.0f) {
    co_await engine::EndOfFrame{};
    remaining_ -= engine::Time::deltaTime();
    if (engine::TextBase* clock = chronoText.get()) clock->text = ClockText(remaining_);
  }
  SetShown(timerUI, false);
  // Cleared before the offer appears, because ExtendTimer does nothing while it is set.
  timerStarted = false;
  if (!startedOnce) {
    SetShown(retryUI, true);
    if (GameManager* run = GameManager::Instance.get()) run->Pause();
  } else {
    EndLevel();
  }
  // Set only after the branch above has read it; set earlier, the first expiry would end the room
  // without an offer.
  startedOnce = true;
}

std::string GoldRoomController::ClockText(float seconds) {
  char text[16];
  // The last frame can overshoot zero, so -0.01 is shown as 00.00. The width of 5 is a minimum:
  // 100 seconds prints as 100.00.
  std::snprintf(text, sizeof text, "%05.2f", static_cast<double>(std::max(seconds, 0.0f)));
  return text;
}

void GoldRoomController::ExtendTimer() {
  if (timerStarted) return;
  SetShown(retryUI, false);
  if (GameManager* run = GameManager::Instance.get()) run->Resume();
  StartRoutine(Timer());
}

void GoldRoomController::EndLevel() {
  if (GameManager* run = GameManager::Instance.get()) run->CurrentGameState = GameState::PAUSED;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // Divided before TMPCurrency is read, so the label and the mini-game both get the amount after
  // the division.
  if (wallet) wallet->DivideTMPCurrency(static_cast<float>(softCurrencyDivider));
  const int gold = wallet ? wallet->TMPCurrency : 0;
  if (engine::TextBase* text = softCountText.get()) text->text = std::to_string(gold);
  if (engine::TextBase* text = hardCountText.get())
    text->text = std::to_string((wallet ? wallet->totalHardCurrency : 0) - startingHardCurrency);
  if (MiniGameCurrencyUI* game = miniGame.get()) game->Init(gold);
  SetShown(popUp, true);
}

void GoldRoomController::Leave() {
  if (TransitionManager* overlay = TransitionManager::Instance.get()) overlay->LoadScene(kMenuScene);
}

}  // namespace game
