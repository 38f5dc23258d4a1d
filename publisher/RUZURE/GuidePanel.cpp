/*
 * Slides a finger back and forth while the guide is open and closes the guide on a sideways drag.
 * Show starts the tween, and OnUpdate follows the press and stops it.
 */
#include "publisher/RUZURE/GuidePanel.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"

namespace game::RUZURE {

ENGINE_REGISTER(GuidePanel, UIBase, "GuidePanel")

void GuidePanel::Reflect(engine::FieldsBuilder<GuidePanel>& b) {
  b.Field("Finger", &GuidePanel::Finger);
}

void GuidePanel::Show() {
  UIBase::Show();
  if (engine::Object* finger = Finger.get()) {
    fingerTween_.Kill();
    fingerTween_ = engine::DOLocalMoveX(finger->transform(), 150.0f, 1.0f)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetUpdate(true);
  }
}

void GuidePanel::OnUpdate() {
  if (!isEnable) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    moveX = engine::Input::mousePosition().x;
    downState = true;
  } else if (downState && engine::Input::GetMouseButton(0)) {
    // The distance counts from the press position in either direction: a press at x 300 closes the
    // guide at 280 or 320.
    if (std::fabs(engine::Input::mousePosition().x - moveX) >= kSwipePixels) {
      downState = false;
      fingerTween_.Kill();
      Hide();
    }
  } else {
    downState = false;
  }
}

}  // namespace game::RUZURE
