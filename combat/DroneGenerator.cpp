/*
 * Spawns copies of a drone prefab for the unit on the same object and keeps their spawn point
 * layout from turning with it. The operator is looked up on creation, so it is known by the time
 * the start step makes the drones and hands it to each of them.
 */
#include "combat/DroneGenerator.h"

#include <string>

#include "combat/DroneController.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(DroneGenerator, engine::Component, "DroneGenerator")

void DroneGenerator::Reflect(engine::FieldsBuilder<DroneGenerator>& b) {
  b.Field("spawnPointPivot", &DroneGenerator::spawnPointPivot)
      .Field("spawnPoints", &DroneGenerator::spawnPoints)
      .Field("dronePrefab", &DroneGenerator::dronePrefab)
      .Field("dronesAmount", &DroneGenerator::dronesAmount);
}

void DroneGenerator::OnCreate() {
  droneOperator = GetComponent<UnitController>();
}

void DroneGenerator::OnStart() {
  GenerateDrones();
}

void DroneGenerator::OnUpdate() {
  if (engine::Object* pivot = spawnPointPivot.get())
    pivot->transform().SetRotation(engine::Quat::LookRotation(glm::vec3(0, 0, 1)));
}

void DroneGenerator::GenerateDrones() {
  DroneController* drone = dronePrefab.get();
  if (!drone) return;
  if (dronesAmount > static_cast<int>(spawnPoints.size()))
    engine::Log::Error("DroneGenerator on " + object().name() + " has " + std::to_string(dronesAmount) +
                       " drones for " + std::to_string(spawnPoints.size()) + " spawn points");
  // The smaller number wins: with dronesAmount 3 and two points, the error is logged and two
  // drones appear. An empty point is skipped, and no later point takes its place.
  for (int i = 0; i < dronesAmount && i < static_cast<int>(spawnPoints.size()); ++i) {
    engine::Object* point = spawnPoints[static_cast<size_t>(i)].get();
    if (!point) continue;
    if (DroneController* made =
            engine::InstantiateComponent(*drone, point->transform().position(), drone->transform().rotation()))
      made->droneOperator = droneOperator;
  }
}

}  // namespace game
