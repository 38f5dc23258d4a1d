#pragma once
// The base of the elements a player works: the interactable flag and the state the element shows. An
// element is interactable only when its own flag, every canvas group above it and its own activity allow;
// a non-interactable element still takes the touches that land on it (it is hit) but does nothing.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

enum class Transition { None, ColorTint, SpriteSwap, Animation };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static void Reflect(FieldsBuilder<ColorBlock>& b);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  ENGINE_TYPE(Selectable)
 public:
  static void Reflect(FieldsBuilder<Selectable>& b);

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  SelectionState currentSelectionState() const;
  // The tint the transition gives the target graphic in the current state (white when not tinting).
  glm::vec4 currentTint() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDisable() override;

 protected:
  bool pressed_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Transition, {"None", engine::Transition::None}, {"ColorTint", engine::Transition::ColorTint},
                  {"SpriteSwap", engine::Transition::SpriteSwap}, {"Animation", engine::Transition::Animation})
