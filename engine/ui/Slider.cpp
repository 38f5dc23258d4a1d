/*
 * Holds a value in a range and shows it through the anchors of a fill and a handle rectangle.
 * Calls and pointer input meet in Set, which cleans the value, stores it, updates the visuals and
 * then raises the event. The visuals work from normalizedValue, so range and direction matter only
 * at the conversions. Changing a public field such as maxValue moves nothing by itself;
 * UpdateVisuals or a new set does.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Slider, Selectable, "Slider")

void Slider::Reflect(FieldsBuilder<Slider>& b) {
  b.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect);
}

float Slider::Clamped(float v) const {
  // NaN would pass through the clamp's comparisons and never equal the stored value, so it becomes
  // minValue first. The bounds are sorted because minValue may be the larger one.
  if (std::isnan(v)) v = minValue;
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value_) {
    // The range or direction may have changed since the last placement, so the rectangles are
    // refreshed even for an equal value.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  // Raised last, so a listener that reads value() or sets the same value again finds it already
  // stored.
  if (notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction; 0 avoids dividing by its zero width.
  if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue, maxValue, n)); }

namespace {
int Axis(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
}  // namespace

void Slider::UpdateVisuals() {
  const int axis = Axis(direction);
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (Reversed(direction))
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Both anchors meet at one point on the axis, so the handle's length there comes from its own
    // sizeDelta, while across the axis it stretches with its parent.
    lo[axis] = hi[axis] = Reversed(direction) ? 1.0f - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromPointer(const glm::vec2& screen) {
  if (!IsInteractable()) return;
  // The area the value runs over: the fill's or handle's container, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* r = handleRect.get(); r && r->object().parent()) area = r->object().parent()->GetComponent<RectTransform>();
  if (!area)
    if (RectTransform* r = fillRect.get(); r && r->object().parent())
      area = r->object().parent()->GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  auto local = area->ScreenPointToLocalPoint(screen);
  if (!local) return;
  const int axis = Axis(direction);
  const Rect r = area->rect();
  const float span = r.size()[axis];
  if (span <= 0) return;
  // In an area from -100 to 100, a pointer at -40 gives 60 / 200 = 0.3, or 0.7 when reversed.
  float n = Mathf::Clamp01(((*local)[axis] - r.min()[axis]) / span);
  if (Reversed(direction)) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
