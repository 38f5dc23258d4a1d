/*
 * Turns queued input events into one picture of touches, mouse and keys per frame. The first
 * EnsureApplied call of a frame lets BeginFrame clear the last frame's edges, then offers the
 * queued events in order to Due and, if due, to Apply. Events that are early, or that Apply turns
 * down, go back to the queue in their old order.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/kernel/Time.h"

namespace engine {

void InputState::OnInput() { EnsureApplied(); }

void InputState::EnsureApplied() {
  const int64_t frame = Time::frameCount();
  if (appliedFrame_ == frame) return;
  // Marked before any work, so a nested call in the same frame returns at once.
  appliedFrame_ = frame;
  BeginFrame();
  const double now = Time::unscaledTimeAsDouble();
  const double delta = Time::unscaledDeltaTime();
  std::vector<InputEvent> waiting;
  waiting.reserve(pending_.size());
  // The queue may grow while events are applied (nothing here raises game code, but keep it safe).
  std::vector<InputEvent> batch;
  batch.swap(pending_);
  for (const InputEvent& e : batch) {
    if (!Due(e, frame, now) || !Apply(e, delta)) waiting.push_back(e);
  }
  // Events queued during the loop are newer, so they go behind the ones held back.
  for (auto& e : pending_) waiting.push_back(e);
  pending_.swap(waiting);
}

bool InputState::Due(const InputEvent& e, int64_t frame, double now) const {
  // A frame number wins over a time when both are set. An event whose frame has already passed is
  // still due, so it is late rather than lost.
  if (e.frame >= 0) return e.frame <= frame;
  // The small tolerance keeps rounding from delaying an event by a whole frame.
  if (e.time >= 0) return e.time <= now + 1e-9;
  return true;
}

void InputState::BeginFrame() {
  // Lifted fingers leave; the rest hold still until an event moves them.
  std::erase_if(touches, [](const Touch& t) {
    // An ended touch stays listed for the frame that ended it and is removed at the start of the
    // next.
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  changedFingers_.clear();
  mouseDown.fill(false);
  mouseUp.fill(false);
  mouseChanged_.fill(false);
  keyDown.fill(false);
  keyUp.fill(false);
  keyChanged_.fill(false);
}

bool InputState::Apply(const InputEvent& e, double frameDelta) {
  switch (e.kind) {
    case InputEvent::Kind::Touch: {
      // Began and ended both due in frame 12: began applies and records the finger, ended returns
      // false here and applies in frame 13, and frame 14 drops the touch.
      if (std::find(changedFingers_.begin(), changedFingers_.end(), e.fingerId) != changedFingers_.end())
        return false;
      auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
      if (e.phase == TouchPhase::Began) {
        if (it != touches.end()) {
          Log::Warning("Input: touch " + std::to_string(e.fingerId) + " began while already down; restarted");
          touches.erase(it);
        }
        // The finger is not recorded as changed, so its later events find no touch and are dropped
        // too.
        if (!multiTouchEnabled && !touches.empty()) return true;  // dropped, as the device would
        Touch t;
        t.fingerId = e.fingerId;
        t.position = t.rawPosition = e.position;
        t.deltaTime = static_cast<float>(frameDelta);
        t.phase = TouchPhase::Began;
        touches.push_back(t);
      } else {
        if (it == touches.end()) {
          // A finger that never came down (or was dropped with multi-touch off): nothing to update.
          if (multiTouchEnabled)
            Log::Warning("Input: touch " + std::to_string(e.fingerId) + " moved or lifted without beginning");
          return true;
        }
        // Must come before the position is overwritten. rawPosition keeps the point where the
        // touch began.
        it->deltaPosition = e.position - it->position;
        it->position = e.position;
        it->deltaTime = static_cast<float>(frameDelta);
        it->phase = e.phase;
      }
      changedFingers_.push_back(e.fingerId);
      return true;
    }
    case InputEvent::Kind::Key: {
      auto k = static_cast<size_t>(e.key);
      if (e.key == KeyCode::None || k >= keyHeld.size()) return true;
      if (keyChanged_[k]) return false;
      // Repeats are consumed without marking the key, so a real change later in the frame still
      // applies.
      if (keyHeld[k] == e.down) return true;  // a repeat of the state it is already in
      keyHeld[k] = e.down;
      (e.down ? keyDown : keyUp)[k] = true;
      keyChanged_[k] = true;
      return true;
    }
    case InputEvent::Kind::MouseButton: {
      if (e.button < 0 || e.button >= kMouseButtons) return true;
      auto b = static_cast<size_t>(e.button);
      if (mouseChanged_[b]) return false;
      // Set before the repeat check, so even a repeated press moves the pointer.
      mousePosition = e.position;
      if (mouseHeld[b] == e.down) return true;
      mouseHeld[b] = e.down;
      (e.down ? mouseDown : mouseUp)[b] = true;
      mouseChanged_[b] = true;
      return true;
    }
    case InputEvent::Kind::MouseMove:
      mousePosition = e.position;
      return true;
  }
  return true;
}

}  // namespace engine
