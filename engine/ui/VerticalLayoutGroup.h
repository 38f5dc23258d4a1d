#pragma once
// Children side by side, top to bottom.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_TYPE(VerticalLayoutGroup)

 protected:
  int mainAxis() const override { return 1; }
};

}  // namespace engine
