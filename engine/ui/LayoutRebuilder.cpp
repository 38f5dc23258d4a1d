/*
 * Answers what size a rectangle asks for and runs the layout passes over a tree. The size queries
 * and the groups call each other: a query on a group's rectangle can go to that group, which works
 * from its children. Inactive and dying objects are skipped in both passes together with their
 * subtrees.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace engine {

namespace {
// An element that opts out of layout also has its sizes ignored, so the queries fall through to
// the group or content.
LayoutElement* ElementOf(RectTransform& rt) {
  auto* le = rt.GetComponent<LayoutElement>();
  return le && le->enabled() && !le->ignoreLayout ? le : nullptr;
}
// The first enabled group speaks for the object when sizes are asked.
LayoutGroup* GroupOf(RectTransform& rt) {
  for (LayoutGroup* g : rt.object().GetComponents<LayoutGroup>())
    if (g->enabled()) return g;
  return nullptr;
}

void FitDeepestFirst(Object& o) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  for (Object* child : o.children()) FitDeepestFirst(*child);
  for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Fit();
}

void ArrangeTopDown(Object& o) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
    if (g->enabled()) g->Arrange();
  for (Object* child : o.children()) ArrangeTopDown(*child);
}
}  // namespace

// Zero counts as a set value; only a negative one falls through to the group.
float LayoutRebuilder::GetMinSize(RectTransform& rect, int axis) {
  if (LayoutElement* le = ElementOf(rect)) {
    const float v = axis == 0 ? le->minWidth : le->minHeight;
    if (v >= 0) return v;
  }
  if (LayoutGroup* g = GroupOf(rect)) return g->MinSize(axis);
  return 0.0f;
}

// The minimum is a floor under each source: a minimum of 50 with a preferred size of 30 gives 50.
// The first source present decides, so a group hides a text or image on the same object.
float LayoutRebuilder::GetPreferredSize(RectTransform& rect, int axis) {
  const float min = GetMinSize(rect, axis);
  if (LayoutElement* le = ElementOf(rect)) {
    const float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (v >= 0) return std::max(min, v);
  }
  if (LayoutGroup* g = GroupOf(rect)) return std::max(min, g->PreferredSize(axis));
  if (auto* text = rect.GetComponent<TextBase>(); text && text->enabled())
    return std::max(min, axis == 0 ? text->preferredWidth() : text->preferredHeight());
  if (auto* image = rect.GetComponent<Image>(); image && image->enabled()) return std::max(min, image->nativeSize[axis]);
  return min;
}

float LayoutRebuilder::GetFlexibleSize(RectTransform& rect, int axis) {
  if (LayoutElement* le = ElementOf(rect)) {
    const float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (v >= 0) return v;
  }
  if (LayoutGroup* g = GroupOf(rect)) return g->FlexibleSize(axis);
  return 0.0f;
}

void LayoutRebuilder::RebuildTree(Object& root) {
  FitDeepestFirst(root);
  ArrangeTopDown(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  RebuildTree(rect.object());
  // The solve works on rectangles, so the Transforms follow here: first the ancestors and this
  // one, then the subtree.
  rect.SyncChain();
  rect.object().VisitDepthFirst(false, [](const Object& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    return true;
  });
}

}  // namespace engine
