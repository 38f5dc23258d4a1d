#pragma once
// Debug-menu scene jumps: straight to the game scene or back to the menu.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class TestButton : public engine::Component {
  ENGINE_TYPE(TestButton)
 public:
  static constexpr int kMenuScene = 1;
  static constexpr int kGameScene = 2;
  void LoadNextScene();
  void LoadPreviousScene();
};

}  // namespace game
