#include "flow/HelicopterController.h"

#include "combat/DroneController.h"
#include "engine/kernel/Find.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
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
  if (LevelController* level = LevelController::Instance.get()) {
    level->SwitchRoom();
    if (RoomController* room = level->currentRoom.get()) CarrySquadTo(*room);
  }
  currentTarget = nullptr;
  ++transports;
  co_await engine::WaitSeconds{0.25f};
  if (GameManager* gm = GameManager::Instance.get()) gm->Resume();
}

void HelicopterController::CarrySquadTo(RoomController& room) {
  if (engine::Object* respawn = room.respawn.get()) {
    const glm::vec3 r = respawn->transform().position();
    if (RallyPointController* rally = RallyPointController::Instance.get()) {
      if (engine::Rigidbody* body = rally->rb.get()) body->SetPosition(r);
      rally->transform().SetPosition(r);
    }
    if (CameraController* camera = CameraController::Instance.get())
      camera->transform().SetPosition(r + camera->offset);
    if (UnitsManager* squad = UnitsManager::Instance.get())
      for (const auto& ref : squad->units)
        if (UnitController* unit = ref.get()) {
          if (engine::NavMeshAgent* legs = unit->agent.get(); legs && legs->isActiveAndEnabled())
            legs->Warp(r);
          else
            unit->transform().SetPosition(r);
        }
    for (DroneController* drone : engine::FindObjectsOfType<DroneController>()) {
      const glm::vec3 at = drone->transform().position();
      drone->transform().SetPosition(glm::vec3(r.x, at.y, r.z));
    }
  }
  if (room.roomType == RoomType::Normal || room.roomType == RoomType::Wave)
    if (UIController* ui = UIController::Instance.get()) ui->UpdateProgressBar();
}

}  // namespace game
