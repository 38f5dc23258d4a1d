#pragma once
// One small icon that pops up near a point and flies to a destination: the skulls of the season-pass widget
// and the coins of the jackpot. It grows in 0.15 s after up to 0.2 s, flies in 0.6 s after 0.1 to 0.3 s,
// shrinks in 0.1 s, then runs its landing and is destroyed.
#include <functional>

#include "engine/object/Object.h"

namespace game {

class FlyingPiece {
 public:
  // A copy of `templateObject` under `parent`, at `origin` shifted by up to 0.1 along the right and up axes of
  // `axes`, turned about its forward axis by a whole number of degrees from -50 to 49. Without a template the
  // landing runs at once.
  static void Launch(const engine::Object* templateObject, engine::Object* parent, glm::vec3 origin,
                     const engine::Object& axes, const engine::Object* destination, std::function<void()> onLanded);
};

}  // namespace game
