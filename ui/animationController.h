#pragma once
// Keys for screen recordings: 1 plays the scene's transition, 2 plays it back.
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class animationController : public engine::Component {
  ENGINE_TYPE(animationController)
 public:
  static void Reflect(engine::FieldsBuilder<animationController>& b);
  engine::Ref<engine::Animator> anim;
  void OnUpdate() override;
};

}  // namespace game
