#pragma once
// Gives the animation events of a model an object to land on: it only names the component they are for.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class AnimationEventHelper : public engine::Component {
 public:
  ENGINE_TYPE(AnimationEventHelper)

 public:
  static void Reflect(engine::FieldsBuilder<AnimationEventHelper>& b);

  engine::Ref<engine::Component> script;
};

}  // namespace game
