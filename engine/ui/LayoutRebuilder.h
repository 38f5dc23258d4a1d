#pragma once
// The layout solve: fitters first (deepest first, so a fitted child is sized before its parent measures it),
// then groups from the top down (a parent's placement sizes a child group before the child places its own
// children). Sizes come from LayoutElement values, then a group's own sizes, then texts and images, else
// nothing (0).
#include "engine/object/Object.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void RebuildTree(Object& root);
  // Solves the tree under `rect` at once and brings its Transforms in line.
  static void ForceRebuildLayoutImmediate(RectTransform& rect);

  static float GetMinSize(RectTransform& rect, int axis);
  static float GetPreferredSize(RectTransform& rect, int axis);
  static float GetFlexibleSize(RectTransform& rect, int axis);
};

}  // namespace engine
