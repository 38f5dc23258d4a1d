#pragma once
// Remembers itself on creation; nothing reads it or its debug flag.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class GameCtrl : public engine::Component {
 public:
  ENGINE_TYPE(GameCtrl)

 public:
  static inline engine::Ref<GameCtrl> _gameCtrl;
  static inline bool ISADDEBUG = false;
  void OnCreate() override { _gameCtrl = this; }
};

}  // namespace game
