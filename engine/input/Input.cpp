/*
 * Answers questions about touches, keys and mouse buttons by reading the InputState system of the
 * current world. Each call looks the system up afresh, so nothing is cached when worlds change.
 * With no world the queries give neutral answers, such as no touches or a key that is not pressed,
 * instead of failing.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/input/InputState.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Null when there is no world; callers have to test it.
InputState* State() { return World::Exists() ? &World::Current().GetSystem<InputState>() : nullptr; }

// The member pointer picks which per-key array to read, so held, down and up share one bounds
// check. A negative code would turn into a huge index and answer false.
bool KeyFlag(const std::array<bool, static_cast<size_t>(KeyCode::Count)> InputState::*flags, KeyCode key) {
  InputState* s = State();
  auto k = static_cast<size_t>(key);
  return s && k < (s->*flags).size() && (s->*flags)[k];
}

// The sign is tested before the cast to an unsigned index.
bool MouseFlag(std::array<bool, InputState::kMouseButtons> InputState::*flags, int button) {
  InputState* s = State();
  return s && button >= 0 && button < InputState::kMouseButtons && (s->*flags)[static_cast<size_t>(button)];
}
}  // namespace

int Input::touchCount() {
  InputState* s = State();
  return s ? static_cast<int>(s->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
  InputState* s = State();
  if (!s || index < 0 || index >= static_cast<int>(s->touches.size())) {
    Log::Error("Input.GetTouch: no touch at index " + std::to_string(index));
    return Touch{};
  }
  return s->touches[static_cast<size_t>(index)];
}

// With a world this is a reference to the live list, not a copy, so its contents change as the
// state does.
const std::vector<Touch>& Input::touches() {
  static const std::vector<Touch> none;
  InputState* s = State();
  return s ? s->touches : none;
}

bool Input::multiTouchEnabled() {
  InputState* s = State();
  return s ? s->multiTouchEnabled : true;
}

// Without a world the setting is dropped, not remembered for a later one.
void Input::SetMultiTouchEnabled(bool enabled) {
  if (InputState* s = State()) s->multiTouchEnabled = enabled;
}

bool Input::GetMouseButton(int button) { return MouseFlag(&InputState::mouseHeld, button); }
bool Input::GetMouseButtonDown(int button) { return MouseFlag(&InputState::mouseDown, button); }
bool Input::GetMouseButtonUp(int button) { return MouseFlag(&InputState::mouseUp, button); }

glm::vec3 Input::mousePosition() {
  InputState* s = State();
  return s ? glm::vec3(s->mousePosition, 0.0f) : glm::vec3(0.0f);
}

bool Input::GetKey(KeyCode key) { return KeyFlag(&InputState::keyHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(&InputState::keyDown, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(&InputState::keyUp, key); }

// Mouse buttons count as keys here, but touches are not looked at.
bool Input::anyKey() {
  InputState* s = State();
  if (!s) return false;
  for (bool b : s->keyHeld)
    if (b) return true;
  for (bool b : s->mouseHeld)
    if (b) return true;
  return false;
}

bool Input::anyKeyDown() {
  InputState* s = State();
  if (!s) return false;
  for (bool b : s->keyDown)
    if (b) return true;
  for (bool b : s->mouseDown)
    if (b) return true;
  return false;
}

}  // namespace engine
