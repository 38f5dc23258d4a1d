#pragma once
// A plain positional shake: for `duration` seconds the object jumps by random offsets of up to `magnitude`
// in x and y (each frame's offset adds to the last), then goes back to where it was.
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"

namespace game {

class ShakeCamera : public engine::Component {
  ENGINE_TYPE(ShakeCamera)
 public:
  void Shake(float duration, float magnitude);

 private:
  engine::Routine Shaking(float duration, float magnitude);
};

}  // namespace game
