#pragma once
// Starts the tweening library once for the whole run; a second copy in a later scene removes itself.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class TweenBootstrap : public engine::Component {
  ENGINE_TYPE(TweenBootstrap)
 public:
  static inline engine::Ref<TweenBootstrap> Instance;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
