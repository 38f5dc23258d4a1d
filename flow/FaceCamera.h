#pragma once
// Turns a billboard after every frame: straight up, straight along +z, or parallel to the main camera.
#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class FaceCamera : public engine::Component {
  ENGINE_TYPE(FaceCamera)
 public:
  static void Reflect(engine::FieldsBuilder<FaceCamera>& b) {
    b.Field("m_FaceUp", &FaceCamera::m_FaceUp).Field("m_FaceForward", &FaceCamera::m_FaceForward);
  }

  engine::Ref<engine::Camera> m_Camera;
  bool m_FaceUp = false;
  bool m_FaceForward = false;

  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace game
