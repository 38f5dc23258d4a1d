#pragma once
// Listens for the application's focus changes; the game does nothing with them.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class AppFocusChecker : public engine::Component {
 public:
  ENGINE_TYPE(AppFocusChecker)

 public:
  void OnApplicationFocus(bool /*focus*/) {}
};

}  // namespace game
