#pragma once
// A haptic attached to a weapon or projectile: the clip it plays and its priority (lower plays first).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class HapticSource : public engine::Component {
 public:
  ENGINE_TYPE(HapticSource)

 public:
  static void Reflect(engine::FieldsBuilder<HapticSource>& b);

  std::string clip;  // empty: no clip
  int priority = 128;

  void Play();
};

}  // namespace game
