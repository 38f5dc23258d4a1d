#pragma once
// The floating joystick of the heads-up display. Wherever the first finger comes down in play, the
// joystick shows up there; dragging moves its stick up to stickRange pixels from the centre, and the stick's
// offset over stickRange is `input`, a vector of length at most 1 that steers the squad. Without touches
// the primary mouse button stands in for the finger. Positions are screen pixels of an overlay canvas.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class VirtualJoystickController : public engine::Component {
 public:
  ENGINE_TYPE(VirtualJoystickController)

 public:
  static void Reflect(engine::FieldsBuilder<VirtualJoystickController>& b);

  float stickRange = 100.0f;
  engine::Ref<engine::Object> visual;
  engine::Ref<engine::Object> stick;
  engine::Ref<engine::Object> direction;
  glm::vec2 input{0.0f};
  bool isTouching = false;
  float touchElapsedTime = 0.0f;
  glm::vec2 initialTouchPosition{0.0f}, previousTouchPosition{0.0f}, currentTouchPosition{0.0f};
  glm::vec2 touchDelta{0.0f};
  glm::vec2 cumulativeTouchDelta{0.0f};

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void OnTouchBegan(const glm::vec2& position);
  void OnTouchStay(const glm::vec2& position);
  void OnTouchEnded();
  // The end of a run: released, then switched off for the rest of the scene.
  void Disable();

 private:
  void ReadInputs();
  void ComputeInput();
};

}  // namespace game
