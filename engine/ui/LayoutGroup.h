#pragma once
// The base of the groups that place their children: padding inside the group's rectangle and where the
// block of children sits when it does not fill it. Children placed by a group are anchored to its top left
// corner. Axis 0 is horizontal, 1 vertical; positions along the vertical axis run down from the top.
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  static void Reflect(FieldsBuilder<RectOffset>& b);
};

class LayoutGroup : public Component {
  ENGINE_TYPE(LayoutGroup)
 public:
  static void Reflect(FieldsBuilder<LayoutGroup>& b);

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The sizes the group asks for, from its children.
  virtual float MinSize(int axis) { return Padding(axis); }
  virtual float PreferredSize(int axis) { return Padding(axis); }
  virtual float FlexibleSize(int) { return 0.0f; }
  // Places the children in the group's current rectangle.
  virtual void Arrange() {}

  // Active children with a rectangle that take part in layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;

 protected:
  float Padding(int axis) const { return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()); }
  // 0, 0.5 or 1: how far along the free space the block goes on an axis.
  float AlignmentFactor(int axis) const;
  // Sets a child's size on one axis and its position (distance of its near edge from the group's left or
  // top edge), anchoring it to the top left.
  static void Place(RectTransform& child, int axis, float position, float size);
};

}  // namespace engine
