/*
 * Ends the level from the update step; LevelSuccess leaves the playing states, so the IsPlaying
 * test stops a second call.
 */
#include "flow/EndZoneController.h"

#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(EndZoneController, ZoneController, "EndZoneController")

void EndZoneController::OnUpdate() {
  GameManager* run = GameManager::Instance.get();
  if (run && run->IsPlaying() && WholeSquadIn()) run->LevelSuccess();
}

}  // namespace game
