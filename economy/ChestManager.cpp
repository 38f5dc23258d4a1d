/*
 * Decides at room start which of the room's spawners get a chest, and keeps a saved record that a
 * chest of the room was opened. OnStart chooses the spawners by game mode and chance, and Spawn
 * hands each one the reward table and the chest level. Open writes the flag that AlreadyOpened
 * reads; both build the key from the theme, level and room of that moment, so they agree only
 * while these stay the same.
 */
#include "economy/ChestManager.h"

#include "core/ZqPlayerPrefs.h"
#include "economy/ChestSpawner.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(ChestManager, engine::Component, "ChestManager")

void ChestManager::Reflect(engine::FieldsBuilder<ChestManager>& b) {
  b.Field("chests", &ChestManager::chests);
  b.Field("level", &ChestManager::level);
  b.Field("probability", &ChestManager::probability);
  b.Field("dontSaveOpenedState", &ChestManager::dontSaveOpenedState);
  b.Field("multipleChestsAllowed", &ChestManager::multipleChestsAllowed);
  b.Field("rewards", &ChestManager::rewards);
}

// Theme 2, level 5, room 3 gives "2_5x3"; without a LevelController the room counts as 0.
std::string ChestManager::GetSavedString() {
  const int room = LevelController::Instance ? LevelController::Instance->currentRoomIndex : 0;
  return std::to_string(LevelManager::GetPlayerPrefCurrentTheme()) + "_" +
         std::to_string(LevelManager::GetPlayerPrefCurrentLevel()) + "x" + std::to_string(room);
}

bool ChestManager::AlreadyOpened() const {
  return !dontSaveOpenedState && ZqPlayerPrefs::GetInt(kOpenedPrefix + GetSavedString(), 0) == 1;
}

void ChestManager::Open() {
  ZqPlayerPrefs::SetInt(kOpenedPrefix + GetSavedString(), 1);
}

void ChestManager::Spawn(ChestSpawner* spawner) {
  if (spawner == nullptr) return;
  if (ChestReward* table = rewards.get()) {
    spawner->Spawn(*table, level);
  } else {
    engine::Log::Error("ChestManager " + object().name() + " has no chest rewards");
  }
}

void ChestManager::OnStart() {
  if (chests.empty()) return;
  const int count = static_cast<int>(chests.size());
  if (GameManager::gameMode == GameMode::SoloRun) {
    const int room = LevelController::Instance ? LevelController::Instance->currentRoomIndex : 0;
    // This spawner gets its chest with neither a roll nor a look at the opened flag; room 0 takes
    // the first in the list.
    const int always = room == 0 ? 0 : engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) {
      if (i == always) {
        Spawn(chests[static_cast<size_t>(i)].get());
      } else if (engine::Random::value() < probability && !AlreadyOpened()) {
        Spawn(chests[static_cast<size_t>(i)].get());
      }
    }
    return;
  }
  if (multipleChestsAllowed) {
    for (const auto& spawner : chests) Spawn(spawner.get());
    return;
  }
  // One roll decides for the whole room before a spawner is drawn, so a longer list does not raise
  // the chance.
  if (engine::Random::value() < probability && !AlreadyOpened())
    Spawn(chests[static_cast<size_t>(engine::Random::Range(0, count))].get());
}

}  // namespace game
