#pragma once
// The control that would lead to the treasure room; nothing leads there yet but the developer key.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_GoToChestRoomButton : public engine::Component {
  ENGINE_TYPE(TR_GoToChestRoomButton)

 public:
  // Bound to its control.
  void Action();
};

}  // namespace game
