/*
 * Helpers that layout groups share: picking the children that take part, turning the alignment
 * into a fraction of the free space, and putting one child at an offset on one axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutElement.h"

namespace engine {

ENGINE_REGISTER(LayoutGroup, Component, "LayoutGroup")

void RectOffset::Reflect(FieldsBuilder<RectOffset>& b) {
  b.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(FieldsBuilder<LayoutGroup>& b) {
  b.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Object* child : object().children()) {
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* le = child->GetComponent<LayoutElement>();
    // Only an enabled LayoutElement can take its object out of the layout.
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentFactor(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Reads the enum as rows of three: value 5 is column 2 (factor 1) and row 1 (factor 0.5).
  const int step = axis == 0 ? a % 3 : a / 3;
  return static_cast<float>(step) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
  const float anchor = axis == 0 ? 0.0f : 1.0f;
  child.anchorMin[axis] = child.anchorMax[axis] = anchor;
  child.sizeDelta[axis] = size;
  // The pivot is what gets positioned: position 10, size 40 and pivot 0.5 give x = 30, or y = -30
  // since y runs up.
  if (axis == 0)
    child.anchoredPosition.x = position + child.pivot.x * size;
  else
    child.anchoredPosition.y = -(position + (1.0f - child.pivot.y) * size);
}

}  // namespace engine
