#pragma once
// The ground token under the rally point: it trails the anchor at its hover height and leans toward where
// the stick points, the stick's screen plane laid on the ground (up on the screen is +z).
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RallyPointController;
class VirtualJoystickController;

class TokenController : public engine::Component {
 public:
  ENGINE_TYPE(TokenController)

 public:
  static void Reflect(engine::FieldsBuilder<TokenController>& b);

  float smoothSpeed = 10.0f;
  float tokenRange = 1.0f;
  float verticalOffset = 0.05f;
  engine::Ref<RallyPointController> rallyPointController;
  engine::Ref<VirtualJoystickController> joystick;
  engine::Ref<engine::Object> token;  // the first child

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
