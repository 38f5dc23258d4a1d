#pragma once
// Keeps a world-space interface element facing the same way as the main camera.
#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class UIWorldToCam : public engine::Component {
  ENGINE_TYPE(UIWorldToCam)
 public:
  static void Reflect(engine::FieldsBuilder<UIWorldToCam>& b);
  engine::Ref<engine::Camera> mainCamera;
  bool inverse = false;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
