#pragma once
// Keeps the object looking at the main camera, every frame.
#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class LookAtCamera : public engine::Component {
  ENGINE_TYPE(LookAtCamera)
 public:
  void OnUpdate() override;
};

namespace MyUtilites {

// The same, with the camera given in the scene (the main camera when none is set at start).
class LookAtCamera : public engine::Component {
  ENGINE_TYPE(LookAtCamera)
 public:
  static void Reflect(engine::FieldsBuilder<LookAtCamera>& b) { b.Field("_camera", &LookAtCamera::_camera); }

  engine::Ref<engine::Camera> _camera;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace MyUtilites

}  // namespace game
