#pragma once
// Children side by side, left to right.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE(HorizontalLayoutGroup)

 protected:
  int mainAxis() const override { return 0; }
};

}  // namespace engine
