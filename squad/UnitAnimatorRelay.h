#pragma once
// Sits on a unit's model and hands the model's animation events to the unit: the end of the get-up
// animation after a revive reaches the unit's Recover.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class UnitController;

class UnitAnimatorRelay : public engine::Component {
 public:
  ENGINE_TYPE(UnitAnimatorRelay)

 public:
  static void Reflect(engine::FieldsBuilder<UnitAnimatorRelay>& b);

  bool shallRelay = true;
  engine::Ref<UnitController> unit;

  void OnCreate() override;
  void OnStart() override;
  void RelayRecover();
};

}  // namespace game
