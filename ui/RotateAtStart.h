#pragma once
// Turns its object by a random whole number of degrees about z when it wakes, so copies do not line up.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class RotateAtStart : public engine::Component {
  ENGINE_TYPE(RotateAtStart)
 public:
  void OnCreate() override;
};

}  // namespace game
