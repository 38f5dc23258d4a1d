/*
 * Two debug actions that drive the normal game flow through the level manager and the helicopter,
 * each doing nothing when what it needs is absent.
 */
#include "ui/ProgressionCheat.h"

#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "flow/HelicopterController.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(ProgressionCheat, engine::Component, "ProgressionCheat")
ENGINE_OPERATIONS(ProgressionCheat, ENGINE_OP(NextWorld), ENGINE_OP(NextRoom))

void ProgressionCheat::NextWorld() {
  if (LevelManager* levels = LevelManager::Instance.get()) levels->LoadNextLevel(0);
}

void ProgressionCheat::NextRoom() {
  // Rooms exist only within a level, so without a current one the scene is not searched for a
  // helicopter.
  if (!LevelController::Instance) return;
  if (auto* helicopter = engine::FindObjectOfType<HelicopterController>()) helicopter->Transport();
}

}  // namespace game
