/*
 * Moves a content rectangle against a viewport, by call or by drag, and expresses the position as
 * a fraction per axis. The position is not stored: Bounds measures both rectangles afresh,
 * normalizedPosition reads the fraction from them, and SetAxis turns a fraction back into a move
 * that MoveContent adds to the content's anchoredPosition. The setters and OnDrag take the old
 * position first and finish in Changed, which updates the scrollbars and raises the event. OnDrag
 * does nothing until OnBeginDrag has recorded where the pointer and the content started.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

ENGINE_REGISTER(ScrollRect, Component, "ScrollRect")

void ScrollRect::Reflect(FieldsBuilder<ScrollRect>& b) {
  b.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

// Null when no viewport is set and this object has no RectTransform, so callers check the result.
RectTransform* ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Takes the content's corners through world space into the viewport's space, so scaled or rotated
// content still gives an upright box there. Returns false, with both outputs untouched, when
// either rectangle is missing.
bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  auto corners = c->GetWorldCorners();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& w : corners) {
    glm::vec2 p = v->WorldToLocalPoint(w);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  contentBounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  return true;
}

glm::vec2 ScrollRect::normalizedPosition() {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return glm::vec2(0.0f);
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    // Content 300 long in a view of 100 hides 200; with the view's lower edge 50 above the
    // content's, the position is 50 / 200 = 0.25. Content that fits has no range to divide by and
    // reports 0 or 1.
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float offset = view.min()[axis] - bounds.min()[axis];
    if (hidden <= 1e-4f)
      out[axis] = offset > 1e-4f ? 1.0f : 0.0f;
    else
      out[axis] = offset / hidden;
  }
  return out;
}

void ScrollRect::MoveContent(const glm::vec2& deltaInView) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c || deltaInView == glm::vec2(0.0f)) return;
  // The move is measured in the viewport; anchoredPosition is in the content's parent's units.
  glm::vec3 world = v->LocalToWorldPoint(deltaInView) - v->LocalToWorldPoint(glm::vec2(0.0f));
  glm::vec2 delta = deltaInView;
  if (Object* parent = c->object().parent()) {
    // The zero w keeps the parent's translation out: this is a direction, not a point. Without a
    // parent the viewport delta is used as it is.
    glm::mat4 inv = parent->transform().worldToLocalMatrix();
    delta = glm::vec2(inv * glm::vec4(world, 0.0f));
  }
  c->anchoredPosition += delta;
  c->Sync();
}

void ScrollRect::SetAxis(int axis, float value) {
  Rect view, bounds;
  if (!Bounds(view, bounds)) return;
  const float hidden = bounds.size()[axis] - view.size()[axis];
  if (hidden <= 1e-4f) return;  // everything shows: nothing to scroll
  // The inverse of normalizedPosition: with 200 hidden, value 0.25 puts the content's lower edge
  // 50 below the view's.
  const float wantedMin = view.min()[axis] - Mathf::Clamp01(value) * hidden;
  glm::vec2 delta(0.0f);
  delta[axis] = wantedMin - bounds.min()[axis];
  MoveContent(delta);
}

void ScrollRect::Changed(const glm::vec2& before) {
  glm::vec2 now = normalizedPosition();
  // The bars are set without notifying, so following the content does not raise their own change
  // events.
  if (Scrollbar* h = horizontalScrollbar.get()) h->SetValueWithoutNotify(now.x);
  if (Scrollbar* v = verticalScrollbar.get()) v->SetValueWithoutNotify(now.y);
  if (glm::any(glm::greaterThan(glm::abs(now - before), glm::vec2(1e-5f)))) onValueChanged.Raise(now);
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
  const glm::vec2 before = normalizedPosition();
  SetAxis(0, position.x);
  SetAxis(1, position.y);
  Changed(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  const glm::vec2 before = normalizedPosition();
  SetAxis(0, v);
  Changed(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  const glm::vec2 before = normalizedPosition();
  SetAxis(1, v);
  Changed(before);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = viewRect();
  if (!v || !content || !isActiveAndEnabled()) return;
  // From where the finger came down, so the content stays under the finger past the drag threshold.
  auto local = v->ScreenPointToLocalPoint(data.pressPosition);
  if (!local) return;
  dragging_ = true;
  dragStartPointer_ = *local;
  dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!dragging_ || !v || !c || !isActiveAndEnabled()) return;
  auto local = v->ScreenPointToLocalPoint(data.position);
  if (!local) return;
  // Taken before the content is put back to its start, so Changed compares with the last drag step
  // and not with the start of the drag.
  const glm::vec2 before = normalizedPosition();
  // Restart from where the drag began so rounding does not pile up, then move by the whole drag.
  c->anchoredPosition = dragStartContent_;
  c->Sync();
  glm::vec2 delta = *local - dragStartPointer_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  MoveContent(delta);
  if (movementType != MovementType::Unrestricted) {
    glm::vec2 n = normalizedPosition();
    Rect view, bounds;
    Bounds(view, bounds);
    for (int axis = 0; axis < 2; ++axis) {
      const bool moves = axis == 0 ? horizontal : vertical;
      const float hidden = bounds.size()[axis] - view.size()[axis];
      if (!moves) continue;
      if (hidden <= 1e-4f) {
        glm::vec2 back(0.0f);
        back[axis] = -delta[axis];  // nothing hidden: the content stays put
        MoveContent(back);
      } else if (n[axis] < 0.0f || n[axis] > 1.0f) {
        // SetAxis clamps, so an overshoot such as 1.3 lands on the end at 1.
        SetAxis(axis, n[axis]);
      }
    }
  }
  Changed(before);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
