#pragma once
// A scroll position in 0..1 with a handle of `size`; with numberOfSteps > 1 the value snaps to the steps.
#include "engine/kernel/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler {
  ENGINE_TYPE(Scrollbar)
 public:
  static void Reflect(FieldsBuilder<Scrollbar>& b);

  float size = 0.2f;
  int numberOfSteps = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const glm::vec2& screen);
  float value_ = 0.0f;
};

}  // namespace engine
