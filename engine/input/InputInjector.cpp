/*
 * Builds input events and queues them on the InputState of the current world. The explicit forms
 * fill in only the fields their kind uses and pass the event to Queue, while the "Next" forms and
 * Tap work out the frame and call the explicit ones.
 */
#include "engine/input/InputInjector.h"

#include "engine/kernel/Time.h"

namespace engine {

// Does not test for a world, so one must exist before anything is injected.
InputState& InputInjector::state() { return World::Current().GetSystem<InputState>(); }
// One past the current count: during frame 10 this gives 11.
int64_t InputInjector::nextFrame() { return Time::frameCount() + 1; }
void InputInjector::Queue(const InputEvent& event) { state().Queue(event); }

void InputInjector::Touch(int64_t frame, int fingerId, TouchPhase phase, glm::vec2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.frame = frame;
  e.fingerId = fingerId;
  e.phase = phase;
  e.position = position;
  Queue(e);
}

void InputInjector::Key(int64_t frame, KeyCode key, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.frame = frame;
  e.key = key;
  e.down = down;
  Queue(e);
}

void InputInjector::MouseButton(int64_t frame, int button, bool down, glm::vec2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.frame = frame;
  e.button = button;
  e.down = down;
  e.position = position;
  Queue(e);
}

// Sets no button, so the event carries only a position.
void InputInjector::MouseMove(int64_t frame, glm::vec2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.frame = frame;
  e.position = position;
  Queue(e);
}

void InputInjector::NextTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  Touch(nextFrame(), fingerId, phase, position);
}
void InputInjector::NextKey(KeyCode key, bool down) { Key(nextFrame(), key, down); }
void InputInjector::NextMouseButton(int button, bool down, glm::vec2 position) {
  MouseButton(nextFrame(), button, down, position);
}
void InputInjector::NextMouseMove(glm::vec2 position) { MouseMove(nextFrame(), position); }

// The two phases go to separate frames so that each can be seen: called during frame 10, the touch
// begins in 11 and ends in 12.
void InputInjector::Tap(glm::vec2 position, int fingerId) {
  Touch(nextFrame(), fingerId, TouchPhase::Began, position);
  Touch(nextFrame() + 1, fingerId, TouchPhase::Ended, position);
}

}  // namespace engine
