/*
 * Keeps a 0..1 value and places the handle for it by writing the handle's anchors. Pointer presses
 * and drags are turned into a value by SetFromPointer, which goes through SetValue, so they are
 * clamped, snapped and announced like a call from code.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Scrollbar, Selectable, "Scrollbar")

void Scrollbar::Reflect(FieldsBuilder<Scrollbar>& b) {
  b.Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
  v = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
  // With 5 steps there are 4 gaps: 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. One step or fewer
  // leaves the value smooth.
  if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (RectTransform* handle = handleRect.get()) {
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float s = Mathf::Clamp01(size);
    // The handle travels only the part it does not cover: size 0.2 and value 0.5 span 0.4 to 0.6.
    float start = v * (1.0f - s);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
      start = 1.0f - s - start;
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = start;
    hi[axis] = start + s;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
  // Checked after the handle is placed, so a changed size or direction shows even when the value
  // stays the same.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetFromPointer(const glm::vec2& screen) {
  if (!IsInteractable()) return;
  auto* area = GetComponent<RectTransform>();
  if (!area) return;
  auto local = area->ScreenPointToLocalPoint(screen);
  if (!local) return;
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  const Rect r = area->rect();
  const float travel = r.size()[axis] * (1.0f - Mathf::Clamp01(size));
  // A handle as long as the bar has nowhere to go, and the division below would be by zero.
  if (travel <= 0) return;
  const float handleHalf = r.size()[axis] * Mathf::Clamp01(size) * 0.5f;
  // Half the handle is taken off so its centre goes to the pointer: on a bar of 100 with size 0.2,
  // a pointer at 50 gives (50 - 10) / 80 = 0.5.
  float n = Mathf::Clamp01(((*local)[axis] - r.min()[axis] - handleHalf) / travel);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
  SetValue(n);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
