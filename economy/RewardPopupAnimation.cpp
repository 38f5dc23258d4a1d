/*
 * Plays the shared opening and closing of the reward popups. Open switches the parts on, sets them
 * to their hidden state and tweens them in; Close tweens them out and switches each off when its
 * own tween ends. Background, frame and collect button may each be null, and are then skipped.
 */
#include "economy/RewardPopupAnimation.h"

#include "engine/object/Handle.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game::RewardPopupAnimation {

namespace {

// Switches `part` off when its tween ends, unless it has gone meanwhile.
std::function<void()> SwitchOff(engine::Object& part) {
  // The callback keeps its own copy of this handle, because it runs after SwitchOff has returned.
  engine::Ref<engine::Object> kept(&part);
  return [kept] {
    if (engine::Object* o = kept.get()) o->SetActive(false);
  };
}

}  // namespace

void Open(engine::Object& popup, engine::Image* background, float fade, engine::Object* frame,
          engine::Button* collect) {
  // A previous Close left the popup and its parts inactive, so they are switched on again before
  // the tweens start.
  popup.SetActive(true);
  if (frame) frame->SetActive(true);
  if (collect) collect->object().SetActive(true);
  if (background) {
    background->SetAlpha(0.0f);
    engine::DOFade(*background, fade, kSeconds).SetUpdate(true);
  }
  if (frame) {
    frame->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(frame->transform(), 1.0f, kSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (collect) {
    // The button waits at scale 0 for the length of the frame's tween, then grows in.
    collect->transform().SetLocalScale(glm::vec3(0.0f));
    engine::DOScale(collect->transform(), 1.0f, kSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kSeconds)
        .SetUpdate(true);
  }
}

void Close(engine::Object& popup, engine::Image* background, engine::Object* frame, engine::Button* collect) {
  if (background) {
    engine::DOFade(*background, 0.0f, kSeconds).SetUpdate(true).OnComplete(SwitchOff(popup));
  } else {
    // With no background there is no fade to wait for, so the popup goes off at once.
    popup.SetActive(false);
  }
  for (engine::Object* part : {frame, collect ? &collect->object() : nullptr}) {
    if (part == nullptr) continue;
    engine::DOScale(part->transform(), 0.0f, kSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(SwitchOff(*part));
  }
}

}  // namespace game::RewardPopupAnimation
