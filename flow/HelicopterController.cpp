#include "flow/HelicopterController.h"

#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(HelicopterController, engine::Component, "HelicopterController")

void HelicopterController::Reflect(engine::FieldsBuilder<HelicopterController>& b) {
  b.Field("transportDelay", &HelicopterController::transportDelay);
}

void HelicopterController::OnCreate() {
  Instance = this;
}

void HelicopterController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void HelicopterController::GoToExtraction() {
  LevelController* level = LevelController::Instance.get();
  RoomController* room = level ? level->currentRoom.get() : nullptr;
  currentTarget = room ? room->extractionPoint.get() : nullptr;
  if (!currentTarget && room) currentTarget = room->respawn.get();
}

void HelicopterController::Transport() {
  engine::Tweens::ClearCachedTweens();
  if (GameManager* gm = GameManager::Instance.get()) gm->CurrentGameState = GameState::PAUSED;
  isWaiting = false;
  if (UIController* ui = UIController::Instance.get()) ui->Fade();
  StartRoutine(Transporting());
}

engine::Routine HelicopterController::Transporting() {
  co_await engine::WaitSeconds{transportDelay};
  if (LevelController* level = LevelController::Instance.get()) level->SwitchRoom();
  currentTarget = nullptr;
  ++transports;
  co_await engine::WaitSeconds{0.25f};
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

}  // namespace game
