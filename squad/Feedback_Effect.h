#pragma once
// The short floating text shown where a unit dodged a hit: it pops up, rises and fades, then removes
// itself.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class TextBase;
}

namespace game {

class Feedback_Effect : public engine::Component {
  ENGINE_TYPE(Feedback_Effect)

 public:
  static void Reflect(engine::FieldsBuilder<Feedback_Effect>& b);

  engine::Ref<engine::TextBase> text;

  void PlayEffect();
};

}  // namespace game
