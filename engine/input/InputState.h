#pragma once
// The world's input: the picture of this frame (touches, mouse, keys) and the queue of events
// waiting for their frame. Its input phase applies every due event; a finger, key or button changes at
// most once a frame, so a later event for it waits for the next frame (a tap queued as began and ended in
// one frame still shows both phases).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/kernel/World.h"

namespace engine {

struct InputEvent {
  enum class Kind { Touch, Key, MouseButton, MouseMove };
  Kind kind = Kind::Touch;
  // When it is due: a frame number (Time::frameCount), or unscaled seconds since start; -1 = not used.
  int64_t frame = -1;
  double time = -1;
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  KeyCode key = KeyCode::None;
  int button = 0;
  bool down = false;
};

class InputState final : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;

  void OnInput() override;
  // Applies this frame's events once; later calls in the same frame do nothing. Readers that run in the
  // input phase themselves (the interface event system) call it, so they never see the last frame's picture.
  void EnsureApplied();
  void Queue(const InputEvent& event) { pending_.push_back(event); }
  size_t pendingCount() const { return pending_.size(); }
  void ClearPending() { pending_.clear(); }

  std::vector<Touch> touches;
  bool multiTouchEnabled = true;
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  glm::vec2 mousePosition{0.0f};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};

 private:
  bool Due(const InputEvent& e, int64_t frame, double now) const;
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& e, double frameDelta);
  void BeginFrame();

  std::vector<InputEvent> pending_;
  int64_t appliedFrame_ = -1;
  std::vector<int> changedFingers_;
  std::array<bool, kMouseButtons> mouseChanged_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyChanged_{};
};

}  // namespace engine
