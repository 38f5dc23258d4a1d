#pragma once
// A button: a click (finger down and up on it) raises onClick while it is interactable. onPress and
// onRelease are raised when an interactable button is touched and let go, for press feedback.
#include "engine/kernel/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Button)
 public:
  Event<> onClick;
  Event<> onPress;
  Event<> onRelease;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
