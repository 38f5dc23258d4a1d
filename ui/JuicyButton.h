#pragma once
// Press feedback for a button: while a finger holds it, it shrinks a little with a springy ease, and it
// springs back when let go. Only a press that the button accepts (set and interactable) shrinks it; a release
// always restores a shrunk button, even one that has meanwhile stopped being interactable.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace game {

class JuicyButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  ENGINE_TYPE(JuicyButton)
 public:
  static void Reflect(engine::FieldsBuilder<JuicyButton>& b);

  engine::Ref<engine::Button> button;
  bool canScale = true;
  glm::vec3 initialScale{1.0f};
  float scaleFactor = 0.9f;
  engine::Tween scaleTween;
  engine::Ref<engine::Object> scaledObject;
  float transitionTime = 0.3f;

  // Takes the button of its own object and the scale it starts from.
  void OnCreate() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 protected:
  engine::Object& ScaleTarget() const;
  // Runs when an accepted press starts, before the shrink.
  virtual void OnPressAccepted() {}
};

}  // namespace game
