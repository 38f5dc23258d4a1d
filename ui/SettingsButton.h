#pragma once
// The gear: a short pulse, then the settings screen. A press of its own button runs it.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace game {

class SettingsButton : public engine::Component {
  ENGINE_TYPE(SettingsButton)
 public:
  engine::Tween _scaleTween;
  void OnCreate() override;
  void Action();
};

}  // namespace game
