#pragma once
// The swipe guide: a finger that slides back and forth until the player swipes 20 px or more sideways.
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"
#include "publisher/RUZURE/UIBase.h"

namespace game::RUZURE {

class GuidePanel : public UIBase {
 public:
  ENGINE_TYPE(GuidePanel)
 public:
  static void Reflect(engine::FieldsBuilder<GuidePanel>& b);

  static constexpr float kSwipePixels = 20;

  engine::Ref<engine::Object> Finger;
  float moveX = 0;
  bool downState = false;

  void Show() override;
  void OnUpdate() override;

 private:
  engine::Tween fingerTween_;
};

}  // namespace game::RUZURE
