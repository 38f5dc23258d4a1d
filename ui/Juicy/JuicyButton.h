#pragma once
// The game's main button feel: the press shrink of ::game::JuicyButton with a sound, plus two optional
// loops that draw the eye: a shine image sweeping across the button, and an attract shake with a small pop.
#include "engine/media/AudioSource.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/JuicyButton.h"

namespace game::Juicy {

class JuicyButton : public ::game::JuicyButton {
  ENGINE_TYPE(JuicyButton)
 public:
  static void Reflect(engine::FieldsBuilder<JuicyButton>& b);

  static constexpr float kShineStartDelay = 0.1f;

  engine::Ref<engine::AudioSource> source;
  bool shine = false;
  engine::Ref<engine::Image> shineImage;
  float shinePause = 1.0f;
  float shineTravelSpeed = 1.0f;  // seconds one sweep takes
  engine::Sequence shineSequence;
  bool attractive = false;
  float attractivePause = 1.0f;
  engine::Sequence attractiveSequence;
  engine::Ref<engine::RectTransform> rect;

  JuicyButton() { transitionTime = 0.2f; }

  // Keeps the scene's button (none: never reacts), takes the scale and the rectangle.
  void OnCreate() override;
  void OnStart() override;

  void EnableShine();
  void DisableShine();
  void EnableAttractive();
  void DisableAttractive() {}

 protected:
  void OnPressAccepted() override;
};

}  // namespace game::Juicy
