#pragma once
// Keeps the game scene's start control usable only while the squad has at least one unit.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class StartButtonController : public engine::Component {
  ENGINE_TYPE(StartButtonController)
 public:
  engine::Ref<engine::Button> button;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
