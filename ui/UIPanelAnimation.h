#pragma once
// A hook that designers may put on a panel: the panel calls it when it shows and hides. It does nothing by
// itself; a subclass gives it its animation.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class UIPanelAnimation : public engine::Component {
  ENGINE_TYPE(UIPanelAnimation)
 public:
  virtual void ShowAnimation(float /*animDuration*/) {}
  virtual void HideAnimation(float /*animDuration*/) {}
};

}  // namespace game
