#pragma once
// Feeds input into the current world: each event waits for the frame (or the unscaled time) it names and
// is applied in that frame's input phase. The `Next...` forms target the coming frame, as a window host
// does with what it read since the last frame.
#include <cstdint>

#include "engine/input/InputState.h"

namespace engine {

class InputInjector {
 public:
  static void Queue(const InputEvent& event);
  static void Touch(int64_t frame, int fingerId, TouchPhase phase, glm::vec2 position);
  static void Key(int64_t frame, KeyCode key, bool down);
  static void MouseButton(int64_t frame, int button, bool down, glm::vec2 position);
  static void MouseMove(int64_t frame, glm::vec2 position);

  static void NextTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  static void NextKey(KeyCode key, bool down);
  static void NextMouseButton(int button, bool down, glm::vec2 position);
  static void NextMouseMove(glm::vec2 position);
  // A whole tap: began in the coming frame, ended in the one after.
  static void Tap(glm::vec2 position, int fingerId = 0);

  static int64_t nextFrame();
  static InputState& state();
};

}  // namespace engine
