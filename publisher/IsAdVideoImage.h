#pragma once
// An "ad video" icon: seen exactly while the icon switch is on.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class IsAdVideoImage : public engine::Component {
  ENGINE_TYPE(IsAdVideoImage)
 public:
  glm::vec3 startScale{1.0f};
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
