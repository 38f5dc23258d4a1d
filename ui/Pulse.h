#pragma once
// A heartbeat while enabled: two quick beats, then a rest; disabling it leaves the object at its own size.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace game {

class Pulse : public engine::Component {
  ENGINE_TYPE(Pulse)
 public:
  engine::Sequence mySequence;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
