#pragma once
// The squad's one health bar: a small world-space canvas that floats after the rally point and tilts toward
// the camera. It shows the shared pool as a fill, a fill that trails it to show recent loss, and a number;
// every change rises from it as a green or red delta; an outline shows while the squad's shield is up.
#include <string>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class TextBase;
}  // namespace engine

namespace game {

class RallyPointController;

class HealthBarController : public engine::Component {
  ENGINE_TYPE(HealthBarController)

 public:
  static void Reflect(engine::FieldsBuilder<HealthBarController>& b);

  static inline engine::Ref<HealthBarController> Instance;
  // Set while the run is being left: the bar keeps its last value until a new bar is made.
  static inline bool Die = false;

  float smoothSpeed = 10.0f;
  float verticalOffset = 2.5f;
  engine::Ref<engine::Object> shieldFilter;
  engine::Ref<engine::Image> shieldLineout;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Image> fillDamage;
  engine::Ref<engine::TextBase> text;
  engine::Ref<engine::TextBase> feedback;
  float currentValue = 0.0f;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<RallyPointController> rallyPointController;
  engine::Ref<engine::Camera> cam;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  void UpdateFillAmount(float newValue);
  void GetShieldAnimation();
  void LoseShieldAnimation();
  void ApplyShieldFilter();

  // A health figure as the bar writes it: at most 7 significant digits, no trailing zeros.
  static std::string FormatValue(float value);

 private:
  engine::Subscription healthSubscription_;
};

}  // namespace game
