/*
 * Works out rectangles from anchors, pivot and sizeDelta, and keeps the Transform in step with
 * them. Rectangles are computed on demand by walking up through the parents, while the Transform
 * changes only in Sync. The conversions between local, world and screen points therefore call
 * SyncChain first, so that the matrices they use match the current layout. Local points are
 * measured from the pivot.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/kernel/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER(RectTransform, Component, "RectTransform")

void RectTransform::Reflect(FieldsBuilder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

std::optional<Rect> RectOfObject(const Object& object) {
  // A screen space root canvas sets its own rectangle, centred on its origin: 800 by 600 runs from
  // -400 to 400 and from -300 to 300.
  if (Canvas* c = object.GetComponent<Canvas>(); c && c->isScreenSpaceRoot()) {
    glm::vec2 size = c->canvasSize();
    return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  if (auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  return std::nullopt;
}

void RectTransform::SetOffsetMin(const glm::vec2& value) {
  glm::vec2 delta = value - offsetMin();
  sizeDelta -= delta;
  // Keeps the opposite edge still: moving the left edge by 10 with pivot 0.5 takes 10 off the
  // width and shifts the pivot by 5.
  anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(const glm::vec2& value) {
  glm::vec2 delta = value - offsetMax();
  sizeDelta += delta;
  // The mirror case: the pivot moves by its own share of the growth, so the lower left corner
  // stays put.
  anchoredPosition += delta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis < 0 || axis > 1) return;
  // Takes off what the anchors already give: in a parent 200 wide with anchors 0 and 0.5, a size
  // of 150 needs a sizeDelta of 50.
  sizeDelta[axis] = size - parentRect().size()[axis] * (anchorMax[axis] - anchorMin[axis]);
}

Rect RectTransform::parentRect() const {
  Object* parent = object().parent();
  if (!parent) return Rect{};
  return RectOfObject(*parent).value_or(Rect{});
}

Rect RectTransform::rect() const {
  // The same test makes RectOfObject answer from its canvas branch, so the optional is filled and
  // the two functions do not call each other endlessly.
  if (Canvas* c = GetComponent<Canvas>(); c && c->isScreenSpaceRoot()) return *RectOfObject(object());
  const Rect p = parentRect();
  const glm::vec2 size = p.size() * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorLocalPosition() const {
  const Rect p = parentRect();
  const glm::vec2 lo = p.min() + p.size() * anchorMin;
  const glm::vec2 hi = p.min() + p.size() * anchorMax;
  // The pivot also picks the reference point between the two anchors, which matters only when they
  // are apart.
  return lo + (hi - lo) * pivot + anchoredPosition;
}

Canvas* RectTransform::canvas() const { return object().GetComponentInParent<Canvas>(true); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

void RectTransform::Sync() {
  if (Canvas* c = GetComponent<Canvas>(); c && c->isRootCanvas()) {
    // The canvas places its own root; the result is recorded so that it does not look like an
    // outside move later.
    c->SyncRoot();
    lastWritten_ = glm::vec2(transform().localPosition());
    return;
  }
  Object* parent = object().parent();
  if (!parent || !RectOfObject(*parent)) return;  // nothing to lay out in: the Transform rules
  glm::vec3 local = transform().localPosition();
  const glm::vec2 current(local.x, local.y);
  // On a mismatch the Transform wins: last written 10, now 25, and anchoredPosition is changed so
  // that the placement comes out at 25. This also overrides a change made to anchoredPosition
  // since the last sync.
  if (current != lastWritten_) {
    // Moved through the Transform since the last sync: keep the move.
    anchoredPosition += current - anchorLocalPosition();
  }
  const glm::vec2 placed = anchorLocalPosition();
  // Layout is flat, so the depth set on the Transform is kept.
  transform().SetLocalPosition(glm::vec3(placed, local.z));
  lastWritten_ = placed;
}

void RectTransform::SyncChain() {
  std::vector<Object*> chain;
  for (Object* o = &object(); o; o = o->parent()) {
    // The chain ends at the first ancestor with neither a rectangle nor a canvas.
    if (!o->GetComponent<RectTransform>() && !o->GetComponent<Canvas>()) break;
    chain.push_back(o);
  }
  // Collected from the child up, so walked backwards to bring the outermost parent in line first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* rt = (*it)->GetComponent<RectTransform>())
      rt->Sync();
    else if (auto* c = (*it)->GetComponent<Canvas>(); c && c->isRootCanvas())
      c->SyncRoot();
  }
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
  SyncChain();
  const Rect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  // Goes round the rectangle from the lower left by the upper left, so corners 0 and 2 are
  // opposite; screenCenter relies on that.
  const glm::vec2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  std::array<glm::vec3, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(pts[i], 0.0f, 1.0f));
  return out;
}

std::optional<std::array<glm::vec2, 4>> RectTransform::GetScreenCorners() {
  const auto world = GetWorldCorners();
  std::array<glm::vec2, 4> out;
  Canvas* root = rootCanvas();
  // Without a canvas, or on a screen space one, world x and y already serve as screen coordinates.
  if (!root || root->isScreenSpace()) {
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(world[i]);
    return out;
  }
  Camera* cam = root->eventCamera();
  if (!cam) return std::nullopt;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(cam->WorldToScreenPoint(world[i]));
  return out;
}

std::optional<glm::vec2> RectTransform::screenCenter() {
  auto corners = GetScreenCorners();
  if (!corners) return std::nullopt;
  return ((*corners)[0] + (*corners)[2]) * 0.5f;
}

std::optional<glm::vec2> RectTransform::ScreenPointToLocalPoint(const glm::vec2& screen) {
  SyncChain();
  // In screen space the ray starts at the point itself and runs straight along z; otherwise the
  // camera supplies it.
  glm::vec3 origin(screen, 0.0f), dir(0.0f, 0.0f, 1.0f);
  Canvas* root = rootCanvas();
  if (root && !root->isScreenSpace()) {
    Camera* cam = root->eventCamera();
    if (!cam) return std::nullopt;
    Ray ray = cam->ScreenPointToRay(glm::vec3(screen, 0.0f));
    origin = ray.origin;
    dir = ray.direction;
  }
  const glm::vec3 normal = transform().rotation() * glm::vec3(0, 0, 1);
  const float facing = glm::dot(dir, normal);
  // A ray along the rectangle's plane has no single crossing point, and the division below would
  // blow up.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // Distance along the ray to the plane: a plane at z = 5 facing a ray from z = 0 with direction z
  // = 1 gives 5.
  const float t = glm::dot(transform().position() - origin, normal) / facing;
  return WorldToLocalPoint(origin + dir * t);
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) {
  auto local = ScreenPointToLocalPoint(screen);
  // No local point, such as when the canvas has no camera, counts as outside.
  return local && rect().Contains(*local);
}

glm::vec3 RectTransform::LocalToWorldPoint(const glm::vec2& local) {
  SyncChain();
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

glm::vec2 RectTransform::WorldToLocalPoint(const glm::vec3& world) {
  SyncChain();
  return glm::vec2(transform().worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec2 RectTransform::ConvertPoint(RectTransform& from, RectTransform& to, const glm::vec2& point) {
  // World space is the common ground, so the two rectangles may sit under different parents.
  return to.WorldToLocalPoint(from.LocalToWorldPoint(point));
}

}  // namespace engine
