#pragma once
// Leaves the treasure room without more keys: the scene is loaded again.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_NoThanksButton : public engine::Component {
  ENGINE_TYPE(TR_NoThanksButton)

 public:
  // Bound to its control.
  void Action();
};

}  // namespace game
