#pragma once
// A component of the game scene's data with no behaviour of its own.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class GameModes : public engine::Component {
 public:
  ENGINE_TYPE(GameModes)

 public:
};

}  // namespace game
