#pragma once
// Children in a row or a column. With child control the group sets the children's sizes from their layout
// sizes (shrinking towards their minimums when space is short, growing flexible ones when there is more);
// force expand makes every child flexible. Without control children keep their sizes and are only moved.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_TYPE(HorizontalOrVerticalLayoutGroup)
 public:
  static void Reflect(FieldsBuilder<HorizontalOrVerticalLayoutGroup>& b);

  float spacing = 0.0f;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool reverseArrangement = false;

  float MinSize(int axis) override;
  float PreferredSize(int axis) override;
  float FlexibleSize(int axis) override;
  void Arrange() override;

 protected:
  virtual int mainAxis() const { return 0; }

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(RectTransform& child, int axis);
  float Total(int axis, int which);
};

}  // namespace engine
