#pragma once
// Translates the texts of its own object each time it is enabled, and logs what they read afterwards.
#include "engine/object/Component.h"

namespace game {

class SetMultilingual : public engine::Component {
  ENGINE_TYPE(SetMultilingual)
 public:
  void OnEnable() override;
};

}  // namespace game
