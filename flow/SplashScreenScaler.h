#pragma once
// Keeps the loader's splash picture at least 1080 x 1920 pixels, growing with larger screens.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/RectTransform.h"

namespace game {

class SplashScreenScaler : public engine::Component {
  ENGINE_TYPE(SplashScreenScaler)
 public:
  static constexpr float kMinWidth = 1080.0f;
  static constexpr float kMinHeight = 1920.0f;

  engine::Ref<engine::RectTransform> rectTransform;

  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace game
