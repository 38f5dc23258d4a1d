#pragma once
// An animated on/off switch: the background takes the on or off colour and the knob slides across. Every
// switch mirrors the knob's position, so the scene places the knob on the off side with the switch off. A
// press of the background's button switches it; the scene's listeners hear each switch.
#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

enum class ToggleState { NONE = 0, ON = 1, OFF = 2 };

class ToggleButton : public engine::Component {
  ENGINE_TYPE(ToggleButton)
 public:
  static void Reflect(engine::FieldsBuilder<ToggleButton>& b);

  static constexpr float kLockedKnobAlpha = 75.0f / 255.0f;

  engine::Ref<engine::Image> background;  // also carries the switch's button
  engine::Ref<engine::Image> button;      // the knob
  ToggleState initialState = ToggleState::NONE;
  glm::vec4 colorOn{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 colorOff{0.5f, 0.5f, 0.5f, 1.0f};
  float animationDuration = 0.5f;
  engine::Event<> onSwitchedOn;
  engine::Event<> onSwitchedOff;
  bool isLocked = false;  // not used
  bool isOn = false;

  void OnCreate() override;
  void OnStart() override;

  void Switch();
  void SwitchOn();
  void SwitchOff();
  void LockButton();
  void UnlockButton();
  void TryCompleteTween();

 private:
  void Animate(const glm::vec4& color);
  engine::Tween colorTween_;
  engine::Tween knobTween_;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ToggleState, {"NONE", game::ToggleState::NONE}, {"ON", game::ToggleState::ON},
                  {"OFF", game::ToggleState::OFF})
