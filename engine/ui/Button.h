#pragma once
// A button: a click (finger down and up on it) raises onClick while it is interactable. onPress and
// onRelease are raised when an interactable button is touched and let go, for press feedback. The calls a
// scene binds to the button ("onClick" in content) run after the onClick subscribers, in their order.
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Button)
 public:
  static void Reflect(FieldsBuilder<Button>& b) { b.Field("onClick", &Button::boundCalls); }

  Event<> onClick;
  std::vector<PersistentCall> boundCalls;
  Event<> onPress;
  Event<> onRelease;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
