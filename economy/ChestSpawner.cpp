/*
 * Creates a chest at the spawner's own position and rotation, as its child, and fills it at once
 * from the reward table.
 */
#include "economy/ChestSpawner.h"

#include "economy/Chest.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(ChestSpawner, engine::Component, "ChestSpawner")

void ChestSpawner::Reflect(engine::FieldsBuilder<ChestSpawner>& b) {
  b.Field("chestPrefab", &ChestSpawner::chestPrefab);
}

Chest* ChestSpawner::Spawn(ChestReward& rewards, ChestLevel level) {
  Chest* prefab = chestPrefab.get();
  if (prefab == nullptr) {
    engine::Log::Error("ChestSpawner " + object().name() + " has no chest template");
    return nullptr;
  }
  // The template itself stays unfilled; only the new copy receives a package, so one template can
  // serve several spawners.
  engine::Object* made =
      engine::Instantiate(prefab->object(), transform().position(), transform().rotation(), &object());
  Chest* chest = made->GetComponent<Chest>();
  chest->Fill(rewards.GetPackageFromRarity(level));
  return chest;
}

}  // namespace game
