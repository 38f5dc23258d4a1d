#pragma once
// An element that plays in and then out each time it is enabled: it slides by a set amount (Pass), pops to
// a size (Pop), or pops and flies to a target (GoTo), and may switch itself off once it has played out.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class WidgetAnimation : public engine::Component {
  ENGINE_TYPE(WidgetAnimation)
 public:
  static void Reflect(engine::FieldsBuilder<WidgetAnimation>& b);

  enum class AnimationType { Pass = 0, Pop = 1, GoTo = 2 };

  AnimationType animationType = AnimationType::Pass;
  float inDelay = 0.0f;
  glm::vec3 inAnimationDelta{0.0f, -512.0f, 0.0f};
  float inAnimationDuration = 1.5f;
  engine::Ease inAnimationEase = engine::Ease::OutCubic;
  float outDelay = 0.0f;
  glm::vec3 outAnimationDelta{0.0f};
  float outAnimationDuration = 1.5f;
  engine::Ease outAnimationEase = engine::Ease::InCubic;
  bool disableOnComplete = false;
  engine::Ref<engine::Object> target;
  glm::vec3 initialPosition{0.0f};
  glm::vec3 initialScale{1.0f};

  void OnCreate() override;
  void OnEnable() override;

 private:
  void PlayOut();
  void Done();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::WidgetAnimation::AnimationType, {"Pass", game::WidgetAnimation::AnimationType::Pass},
                  {"Pop", game::WidgetAnimation::AnimationType::Pop},
                  {"GoTo", game::WidgetAnimation::AnimationType::GoTo})
