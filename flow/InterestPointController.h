#pragma once
// A target for the screen-edge direction markers, placed on each enemy spawner door; only its position
// counts.
#include "engine/object/Component.h"

namespace game {

class InterestPointController : public engine::Component {
 public:
  ENGINE_TYPE(InterestPointController)
};

}  // namespace game
