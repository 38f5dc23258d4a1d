/*
 * Moves the whole squad and its companions to another spot once everyone stands in the zone. The
 * base class tracks who is inside; the late update checks that count, starts the fade and hands
 * over to the Teleport routine. After the delay the routine moves the rally point before the
 * units, because the units are placed on targets that follow it.
 */
#include "flow/TransitionZoneController.h"

#include "combat/DroneController.h"
#include "engine/kernel/Find.h"
#include "engine/nav/NavMeshAgent.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/HelicopterController.h"
#include "flow/LevelController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(TransitionZoneController, ZoneController, "TransitionZoneController")

void TransitionZoneController::Reflect(engine::FieldsBuilder<TransitionZoneController>& b) {
  b.Field("teleportDelay", &TransitionZoneController::teleportDelay)
      .Field("respawn", &TransitionZoneController::respawn);
}

void TransitionZoneController::OnLateUpdate() {
  const GameManager* run = GameManager::Instance.get();
  // The teleporting_ test comes first, so a squad still standing in the zone during the delay
  // doesn't start a second teleport.
  if (teleporting_ || !run || !run->IsPlaying() || !WholeSquadIn()) return;
  teleporting_ = true;
  if (UIController* ui = UIController::Instance.get()) ui->Fade();
  StartRoutine(Teleport());
}

engine::Routine TransitionZoneController::Teleport() {
  co_await engine::WaitSeconds{teleportDelay};
  // Read after the delay, so a respawn object that moved meanwhile is used at its latest place.
  // Without one, the zone's own position serves.
  const glm::vec3 r = respawn ? respawn->transform().position() : transform().position();
  // Counted in memory only: the saved room index stays where it was.
  if (LevelController* level = LevelController::Instance.get()) ++level->currentRoomIndex;
  if (HelicopterController* helicopter = HelicopterController::Instance.get()) {
    helicopter->transform().SetPosition(r);
    helicopter->UpdateWaitingPoint();
    helicopter->GoToWaitingPoint();
  }
  HelicopterController::PlaceRallyPoint(r);
  if (CameraController* camera = CameraController::Instance.get())
    camera->transform().SetPosition(r + camera->offset);
  // The formation spots moved with the rally point; each unit lands on its own.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    for (const engine::Ref<UnitController>& unit : squad->units)
      if (unit && unit->agent) unit->agent->Warp(unit->target ? unit->target->transform().position() : r);
  for (DroneController* drone : engine::FindObjectsOfType<DroneController>()) {
    // Drones keep their height: one at y 3 arrives at y 3 above the new point.
    const glm::vec3 at = drone->transform().position();
    drone->transform().SetPosition({r.x, at.y, r.z});
  }
  // Cleared last, once everything has been moved, which lets the zone trigger again.
  teleporting_ = false;
}

}  // namespace game
