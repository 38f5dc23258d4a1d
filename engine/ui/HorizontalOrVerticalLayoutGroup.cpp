/*
 * Lays children out in a line along mainAxis and fits them to the group on the other axis. SizesOf
 * gives a child's minimum, preferred and flexible size; Total combines these into the group's own
 * sizes, and Arrange uses them to share out the actual rectangle. Axis 0 is horizontal and 1
 * vertical, so one body of code serves rows and columns.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup, LayoutGroup, "HorizontalOrVerticalLayoutGroup")

void HorizontalOrVerticalLayoutGroup::Reflect(FieldsBuilder<HorizontalOrVerticalLayoutGroup>& b) {
  b.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// A child whose size is not controlled reports its current size as both minimum and preferred.
// Force expand gives it a flexible weight of at least 1 even then.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(RectTransform& child, int axis) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s{};
  if (control) {
    s.min = LayoutRebuilder::GetMinSize(child, axis);
    // Preferred is kept at or above minimum, which the blend in Arrange relies on.
    s.preferred = std::max(s.min, LayoutRebuilder::GetPreferredSize(child, axis));
    s.flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child.rect().size()[axis];
    s.flexible = 0.0f;
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// which: 0 min, 1 preferred, 2 flexible.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int which) {
  auto children = LayoutChildren();
  float total = 0.0f;
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, axis);
    float v = which == 0 ? s.min : which == 1 ? s.preferred : s.flexible;
    // Sizes add up along the line, while across it the largest child decides.
    total = axis == mainAxis() ? total + v : std::max(total, v);
  }
  // Flexible values are weights, not lengths, so spacing and padding do not belong in them.
  if (which == 2) return total;
  // Three children with spacing 10 add 20; the empty check matters because size() - 1 is unsigned
  // and would wrap.
  if (axis == mainAxis() && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total + Padding(axis);
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Total(axis, 0); }
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Total(axis, 1); }
float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) { return Total(axis, 2); }

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  auto children = LayoutChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const Rect r = own->rect();
  const int a = mainAxis(), b = 1 - a;
  const float padStartA = static_cast<float>(a == 0 ? padding.left : padding.top);
  const float padStartB = static_cast<float>(b == 0 ? padding.left : padding.top);

  // Main axis.
  const bool controlA = a == 0 ? childControlWidth : childControlHeight;
  const bool expandA = a == 0 ? childForceExpandWidth : childForceExpandHeight;
  std::vector<ChildSizes> sizes;
  float sumMin = 0, sumPref = 0, sumFlex = 0;
  for (RectTransform* c : children) {
    sizes.push_back(SizesOf(*c, a));
    sumMin += sizes.back().min;
    sumPref += sizes.back().preferred;
    sumFlex += sizes.back().flexible;
  }
  const size_t n = children.size();
  const float avail = r.size()[a] - Padding(a);
  // The space left for the children themselves once padding and gaps are taken off; the early
  // return guarantees n is at least 1.
  const float inner = avail - spacing * static_cast<float>(n - 1);
  std::vector<float> size(n), slot(n);
  for (size_t i = 0; i < n; ++i) {
    if (controlA) {
      if (inner < sumPref) {
        // Too little room for preferred sizes: minimums 50 and 50, preferred 100 and 200 and inner
        // 200 give t = 100 / 200 = 0.5, so sizes 75 and 125. Below the minimums t stays at 0 and
        // the children overflow instead of shrinking further.
        const float t = sumPref > sumMin ? Mathf::Clamp01((inner - sumMin) / (sumPref - sumMin)) : 0.0f;
        size[i] = Mathf::LerpUnclamped(sizes[i].min, sizes[i].preferred, t);
      } else {
        // Spare room is shared by weight: two children preferring 100 with weights 1 and 2 and
        // inner 260 split the extra 60 into 20 and 40.
        size[i] = sizes[i].preferred + (sumFlex > 0 ? (inner - sumPref) * sizes[i].flexible / sumFlex : 0.0f);
      }
      slot[i] = size[i];
    } else {
      size[i] = sizes[i].preferred;
      // The child keeps its size and only its slot grows: two children of 50 with inner 140 get
      // slots of 70, and alignment places each within its slot.
      slot[i] = size[i] + (expandA ? std::max(0.0f, inner - sumPref) / static_cast<float>(n) : 0.0f);
    }
  }
  float used = spacing * static_cast<float>(n - 1);
  for (float s : slot) used += s;
  // The difference is negative when the children overflow, so the alignment then decides which
  // side they spill over.
  float pos = padStartA + (avail - used) * AlignmentFactor(a);
  for (size_t i = 0; i < n; ++i) {
    Place(*children[i], a, pos + (slot[i] - size[i]) * AlignmentFactor(a), size[i]);
    pos += slot[i] + spacing;
  }

  // Cross axis.
  const bool controlB = b == 0 ? childControlWidth : childControlHeight;
  const float availB = r.size()[b] - Padding(b);
  // Sizes are asked for after the main axis is placed, so in a row a height that depends on width
  // sees the new width.
  for (RectTransform* c : children) {
    ChildSizes s = SizesOf(*c, b);
    float sz = s.preferred;
    // A flexible child fills the group but not below its minimum. Otherwise the room is held
    // between minimum and preferred: with 40 and 80, room of 100 gives 80, 60 gives 60 and 20
    // gives 40.
    if (controlB) sz = s.flexible > 0 ? std::max(s.min, availB) : std::clamp(availB, s.min, std::max(s.min, s.preferred));
    Place(*c, b, padStartB + (availB - sz) * AlignmentFactor(b), sz);
  }
}

}  // namespace engine
