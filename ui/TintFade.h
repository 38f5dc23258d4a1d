#pragma once
// A text's colour goes to another and back, for ever.
#include <glm/glm.hpp>
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"

namespace game {

class TintFade : public engine::Component {
  ENGINE_TYPE(TintFade)
 public:
  static void Reflect(engine::FieldsBuilder<TintFade>& b);
  engine::Ref<engine::TextBase> m_Text;  // its own text
  glm::vec4 endColor{1.0f};
  float duration = 1.0f;
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
