#pragma once
// Makes a drone operator's drones: one drone at each of the first `dronesAmount` spawn points, all flown by
// the unit the generator sits on. The unit switches the generator on once it has appeared, and asks it again
// when it gets up after a revive. The spawn points keep their world layout however the unit turns.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class DroneController;
class UnitController;

class DroneGenerator : public engine::Component {
 public:
  ENGINE_TYPE(DroneGenerator)

 public:
  static void Reflect(engine::FieldsBuilder<DroneGenerator>& b);

  engine::Ref<engine::Object> spawnPointPivot;
  std::vector<engine::Ref<engine::Object>> spawnPoints;
  engine::Ref<DroneController> dronePrefab;
  int dronesAmount = 1;
  engine::Ref<UnitController> droneOperator;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void GenerateDrones();
};

}  // namespace game
