#pragma once
// Back from the settings screen to the screen before it. A press of its own button runs it.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class CloseSettings : public engine::Component {
  ENGINE_TYPE(CloseSettings)
 public:
  void OnCreate() override;
  void Action();
};

}  // namespace game
