/*
 * Adds a press sound and two endless tween loops to the inherited press handling. OnStart launches
 * whichever loops are switched on by their flags, the shine after a short delay and the attract
 * loop at once. Each loop lives in its own sequence handle, which is killed before a new one is
 * stored, so enabling a loop twice does not stack two of them.
 */
#include "ui/Juicy/JuicyButton.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game::Juicy {

ENGINE_REGISTER(JuicyButton, ::game::JuicyButton, "Juicy.JuicyButton")

void JuicyButton::Reflect(engine::FieldsBuilder<JuicyButton>& b) {
  b.Field<engine::Ref<engine::Button>>("button", &JuicyButton::button)
      .Field("source", &JuicyButton::source)
      .Field("shine", &JuicyButton::shine)
      .Field("shineImage", &JuicyButton::shineImage)
      .Field("shinePause", &JuicyButton::shinePause)
      .Field("shineTravelSpeed", &JuicyButton::shineTravelSpeed)
      .Field("attractive", &JuicyButton::attractive)
      .Field("attractivePause", &JuicyButton::attractivePause);
}

// The base version is not called: it would replace the button set through Reflect with the one
// found on this object.
void JuicyButton::OnCreate() {
  initialScale = ScaleTarget().transform().localScale();
  rect = GetComponent<engine::RectTransform>();
}

void JuicyButton::OnStart() {
  if (shine) Invoke("EnableShine", kShineStartDelay, [this] { EnableShine(); });
  if (attractive) EnableAttractive();
}

void JuicyButton::OnPressAccepted() {
  if (engine::AudioSource* sound = source.get()) sound->Play();
}

void JuicyButton::EnableShine() {
  engine::Image* image = shineImage.get();
  engine::RectTransform* buttonRect = rect.get();
  if (image == nullptr || buttonRect == nullptr) return;
  const float buttonWidth = buttonRect->rect().width;
  engine::RectTransform* shineRect = image->rectTransform();
  const float shineWidth = shineRect ? shineRect->rect().width : 0.0f;
  // Half of each width puts the shine just outside the button, given centred pivots. A button 200
  // wide with a shine 40 wide gives 120, so the sweep runs from -120 to 120.
  const float reach = buttonWidth / 2 + shineWidth / 2;

  engine::Transform& sweep = image->transform();
  glm::vec3 start = sweep.localPosition();
  start.x = -reach;
  start.y = 0;
  sweep.SetLocalPosition(start);
  image->object().SetActive(true);
  shineSequence.Kill();
  // With the defaults, a cycle is 1 s of travel plus 1 s of pause; Restart then puts the shine
  // back at the left end.
  shineSequence = engine::Tweens::NewSequence()
                      .Append(engine::DOLocalMoveX(sweep, reach, shineTravelSpeed))
                      .AppendInterval(shinePause)
                      .SetLoops(-1, engine::LoopType::Restart);
}

void JuicyButton::DisableShine() {
  // Within the first 0.1 s the start is still pending, and without this the sweep would begin
  // after being disabled.
  CancelInvoke("EnableShine");
  shine = false;
  if (shineSequence.IsActive() && shineSequence.IsPlaying()) shineSequence.Kill(true);
}

void JuicyButton::EnableAttractive() {
  engine::Ref<JuicyButton> self(this);
  attractiveSequence.Kill();
  attractiveSequence =
      engine::Tweens::NewSequence()
          .AppendCallback([self] {
            // The callback takes no time in the sequence, so the pop runs beside the 1 s shake. It
            // takes 0.3 s up and 0.3 s back, and so ends before the next cycle starts another.
            JuicyButton* button = self.get();
            if (button == nullptr) return;
            engine::DOScale(button->transform(), button->initialScale * 1.1f, 0.3f).OnComplete([self] {
              if (JuicyButton* again = self.get())
                engine::DOScale(again->transform(), again->initialScale, 0.3f);
            });
          })
          .Append(engine::DOShakeRotation(transform(), 1.0f, glm::vec3(0, 0, 100), 10, 10, true))
          .AppendInterval(attractivePause)
          .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game::Juicy
