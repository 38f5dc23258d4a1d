/*
 * Counts quick taps and lets the one that completes the series through to the click and the debug
 * dialog.
 */
#include "publisher/RUZURE/MultiTap5Button.h"

#include "engine/log/Log.h"
#include "engine/kernel/Time.h"
#include "publisher/Zq/CoreManager.h"

namespace game::RUZURE {

ENGINE_REGISTER(MultiTap5Button, engine::Button, "MultiTap5Button")

void MultiTap5Button::OnPointerClick(engine::PointerEventData& data) {
  Tap(data, engine::Time::unscaledTime());
}

void MultiTap5Button::Tap(engine::PointerEventData& data, float now) {
  // The gap runs from the previous tap: 1.9 s keeps counting, 2.1 s restarts at one.
  if (now - _lastTap > kResetSeconds) _tapCount = 0;
  _lastTap = now;
  ++_tapCount;
  if (_tapCount < kTapsNeeded) return;
  engine::Button::OnPointerClick(data);
  engine::Log::Info("打开调试");
  Zq::CoreManager::Instance()->ShowQHDebugDialog();
  _tapCount = 0;
}

}  // namespace game::RUZURE
