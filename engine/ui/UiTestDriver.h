#pragma once
// Presses interface elements the way a finger would, for tests: a touch down and up at the element's
// centre, through the same raycast and handlers as real touches, at once (no frame passes). A press that
// a player could not make is refused with the reason: the element is missing or inactive, not
// interactable, covered by something else at its centre, let through by a canvas group, off screen, or the
// interface input is disabled.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Object.h"

namespace engine {

struct PressResult {
  bool pressed = false;
  std::string reason;  // why not, when refused
  explicit operator bool() const { return pressed; }
};

class UiTestDriver {
 public:
  // "Canvas/Panel/PlayButton": a root of the active (then the persistent) scene, then children by name;
  // inactive objects included.
  static Object* Find(const std::string& path);
  static std::string PathOf(const Object& object);

  static PressResult Press(const std::string& path);
  static PressResult Press(Object& target);
  // A down and up at a screen point; answers the object that got the click, if any.
  static Object* Tap(const glm::vec2& screen);
  // The topmost object under a screen point that takes touches.
  static Object* ObjectAt(const glm::vec2& screen);
};

}  // namespace engine
