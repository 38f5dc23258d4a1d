#pragma once
// The squad's shield bubble. It sits over the middle of the squad, opaque at its target scale and fading out
// as it grows to twice that: it pops out (shrinking in) when the squad gains its shield and pops off
// (growing away) when a hit takes it.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {
class Renderer;
}

namespace game {

class ShieldController : public engine::Component {
 public:
  ENGINE_TYPE(ShieldController)

 public:
  static void Reflect(engine::FieldsBuilder<ShieldController>& b);

  static inline engine::Ref<ShieldController> Instance;

  glm::vec3 targetScale{0.5f};  // set by the squad when it gains the shield
  float popOutDuration = 0.3f;
  engine::Ease popOutEase = engine::Ease::OutBack;
  float popOffDuration = 0.3f;
  engine::Ease popOffEase = engine::Ease::OutCubic;
  engine::Ref<engine::Renderer> meshRenderer;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void PopOut();
  void PopOff();
  // The bubble's opacity at its current scale: 1 at the target scale, 0 at twice it.
  float Opacity() const;
};

}  // namespace game
