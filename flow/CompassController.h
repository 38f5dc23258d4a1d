#pragma once
// The compass that follows the rally point over the ground, its arrow pointing along the squad's motion.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RallyPointController;

class CompassController : public engine::Component {
 public:
  ENGINE_TYPE(CompassController)

 public:
  static void Reflect(engine::FieldsBuilder<CompassController>& b);

  float smoothSpeed = 10.0f;
  engine::Ref<engine::Object> directionalArrow;
  engine::Ref<RallyPointController> rallyPointController;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
