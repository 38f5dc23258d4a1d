#pragma once
// A treasure key pickup: collecting it adds one key.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_Key : public engine::Component {
  ENGINE_TYPE(TR_Key)

 public:
  // Bound to its control.
  void RecoltKey();
};

}  // namespace game
