#pragma once
// A value between minValue and maxValue (progress bars, volume). Setting it clamps (and rounds with
// wholeNumbers) and raises onValueChanged only on a real change; the fill and handle rectangles follow.
// A finger down or dragging on it sets the value from where the finger is.
#include "engine/kernel/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
  ENGINE_TYPE(Slider)
 public:
  static void Reflect(FieldsBuilder<Slider>& b);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  // Places the fill and handle for the current value.
  void UpdateVisuals();

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const glm::vec2& screen);
  float value_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, {"LeftToRight", engine::SliderDirection::LeftToRight},
                  {"RightToLeft", engine::SliderDirection::RightToLeft},
                  {"BottomToTop", engine::SliderDirection::BottomToTop},
                  {"TopToBottom", engine::SliderDirection::TopToBottom})
