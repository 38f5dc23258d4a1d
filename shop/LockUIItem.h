#pragma once
// Pins an interface element where it was when it woke.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace game {

class LockUIItem : public engine::Component {
  ENGINE_TYPE(LockUIItem)
 public:
  glm::vec3 position{0.0f};
  engine::Ref<engine::RectTransform> rectT;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace game
