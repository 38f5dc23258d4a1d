#pragma once
// What the player does this frame: touches, the mouse and keys. Positions are screen pixels with the origin
// at the bottom left. The values change only in the frame loop's input phase, so every component reads the
// same picture during a frame; "down" and "up" answers last exactly that one frame.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 rawPosition{0.0f};  // where the finger came down
  glm::vec2 deltaPosition{0.0f};
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Canceled;
};

class Input {
 public:
  static int touchCount();
  // Out of range: an error is logged and a cancelled touch with fingerId -1 answered.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Off: only the first finger down is reported until it lifts.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // Buttons 0 (primary), 1 (secondary), 2 (middle).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
};

}  // namespace engine
