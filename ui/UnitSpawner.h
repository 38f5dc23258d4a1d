#pragma once
// Debug-menu squad tools: recruit any kind of unit the squad has a template for, or send the squad back to
// its hero alone.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Dropdown.h"

namespace game {

class UnitSpawner : public engine::Component {
  ENGINE_TYPE(UnitSpawner)
 public:
  static void Reflect(engine::FieldsBuilder<UnitSpawner>& b);

  static constexpr float kRetrySeconds = 2.0f;
  static constexpr int kMaxKills = 50;

  engine::Ref<engine::Dropdown> unitSelector;

  void OnStart() override { PopulateSpawnableUnits(); }
  // The kinds of the squad's templates, in order; tried again a little later while there are none.
  void PopulateSpawnableUnits();
  void SpawnSelectedUnits();
  void ResetSquad();
};

}  // namespace game
