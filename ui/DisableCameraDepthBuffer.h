#pragma once
// Keeps its camera from rendering a depth texture.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class DisableCameraDepthBuffer : public engine::Component {
  ENGINE_TYPE(DisableCameraDepthBuffer)
 public:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
