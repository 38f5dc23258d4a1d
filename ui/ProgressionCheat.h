#pragma once
// Debug-menu jumps: to the next world (the level is counted as done) or to the next room.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class ProgressionCheat : public engine::Component {
  ENGINE_TYPE(ProgressionCheat)
 public:
  void NextWorld();
  void NextRoom();
};

}  // namespace game
