/*
 * Resolves canvas settings through the outermost canvas and keeps the Transforms of a canvas tree
 * in line with the screen. Scale and size are worked out afresh on each call, so a changed screen
 * size is picked up without any notification. An update places the root, solves the layout and
 * then syncs the subtree, in that order.
 */
#include "engine/ui/Canvas.h"

#include "engine/kernel/Screen.h"
#include "engine/kernel/Camera.h"
#include "engine/kernel/Find.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(Canvas, Component, "Canvas")

void Canvas::Reflect(FieldsBuilder<Canvas>& b) {
  b.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance);
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent so that the canvas does not count as its own ancestor.
  Object* parent = object().parent();
  return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // The climb goes on past the first canvas found, so the topmost one wins. With no canvas above,
  // the result is this one, never null.
  for (Object* o = object().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::isScreenSpace() { return rootCanvas()->renderMode != RenderMode::WorldSpace; }

bool Canvas::isScreenSpaceRoot() const { return renderMode != RenderMode::WorldSpace && isRootCanvas(); }

float Canvas::scaleFactor() {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
  // Only an enabled scaler on the root counts; one on a nested canvas has no effect.
  if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                      Screen::dpi());
  return 1.0f;
}

glm::vec2 Canvas::canvasSize() {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::WorldSpace) {
    auto* rt = root->GetComponent<RectTransform>();
    return rt ? rt->rect().size() : glm::vec2(0.0f);
  }
  // On a 1920 by 1080 screen a factor of 1.5 gives a canvas of 1280 by 720 units.
  const float s = scaleFactor();
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / s;
}

int Canvas::effectiveSortingOrder() {
  // A canvas that neither overrides nor is a root asks the next canvas up, and so on. Under a root
  // of order 5, a canvas overriding with 10 passes 10 on to a plain canvas inside it.
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  Object* parent = object().parent();
  Canvas* up = parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
  return up ? up->effectiveSortingOrder() : sortingOrder;
}

Camera* Canvas::eventCamera() {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  // The root's camera is used even when a nested canvas has its own set.
  if (Camera* c = root->worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::SyncRoot() {
  if (!isScreenSpaceRoot()) return;
  // With a 1920 by 1080 screen and a factor of 1.5, the Transform sits at (960, 540) with scale
  // 1.5, and the rectangle gets size (1280, 720) and anchored position (640, 360), the same centre
  // in canvas units.
  const float s = scaleFactor();
  transform().SetRotation(glm::quat(1, 0, 0, 0));
  transform().SetLocalScale(glm::vec3(s, s, s));
  transform().SetPosition(glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
  if (auto* rt = GetComponent<RectTransform>()) {
    // Keep the stored values consistent with what the canvas answers for its rectangle.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = canvasSize();
    rt->anchoredPosition = rt->sizeDelta * 0.5f;
  }
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) out.push_back(c);
  return out;
}

namespace {
void SyncSubtree(Object& o) {
  o.VisitDepthFirst(false, [](const Object& visited) {
    auto& obj = const_cast<Object&>(visited);
    // A canvas that has a RectTransform is handled by that component's Sync; SyncRoot is called
    // directly only for a root canvas without one.
    if (auto* rt = obj.GetComponent<RectTransform>())
      rt->Sync();
    else if (auto* c = obj.GetComponent<Canvas>(); c && c->isRootCanvas())
      c->SyncRoot();
    return true;
  });
}
}  // namespace

void Canvas::UpdateTree() {
  // The root comes first so that the layout is solved against the current screen size, and the
  // sync comes last to carry the solved rectangles to the Transforms.
  SyncRoot();
  LayoutRebuilder::RebuildTree(object());
  SyncSubtree(object());
}

void Canvas::UpdateAll() {
  // Nested canvases are left out here because their root's tree already covers them.
  for (Canvas* c : RootCanvases()) c->UpdateTree();
}

}  // namespace engine
