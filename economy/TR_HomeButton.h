#pragma once
// Leaves the treasure room: the scene is loaded again, and the room drawn anew next time.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_HomeButton : public engine::Component {
  ENGINE_TYPE(TR_HomeButton)

 public:
  // Bound to its control.
  void Action();
};

}  // namespace game
