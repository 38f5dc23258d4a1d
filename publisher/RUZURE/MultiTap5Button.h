#pragma once
// A hidden tap target: ten taps, each within 2 s of the one before, open the publisher's debug dialog.
// Earlier taps do nothing, not even the button's own click.
#include "engine/ui/Button.h"

namespace game::RUZURE {

class MultiTap5Button : public engine::Button {
 public:
  ENGINE_TYPE(MultiTap5Button)
 public:
  static constexpr int kTapsNeeded = 10;
  static constexpr float kResetSeconds = 2;

  float _lastTap = 0;
  int _tapCount = 0;
  int RequiredTapCount = 5;
  float ResetTime = 2;

  void OnPointerClick(engine::PointerEventData& data) override;
  // One tap at the given unscaled time.
  void Tap(engine::PointerEventData& data, float now);
};

}  // namespace game::RUZURE
