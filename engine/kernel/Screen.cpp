/*
 * Answers queries from the current world's ScreenState, or from constant defaults when there is no
 * world. The setters need a world and do nothing without one.
 */
#include "engine/kernel/Screen.h"

#include <algorithm>

#include "engine/kernel/World.h"

namespace engine {

namespace {
ScreenState* State() { return World::Exists() ? &World::Current().screen() : nullptr; }
const ScreenState kDefaults;
const ScreenState& Read() {
  ScreenState* s = State();
  return s ? *s : kDefaults;
}
}  // namespace

int Screen::width() { return Read().width; }
int Screen::height() { return Read().height; }
float Screen::dpi() { return Read().dpi; }

Rect Screen::safeArea() {
  const ScreenState& s = Read();
  if (s.safeAreaSet) return s.safeArea;
  // Computed from the current size on each call: 1080 x 1920 gives the rectangle 0, 0, 1080, 1920.
  return Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetResolution(int width, int height) {
  if (ScreenState* s = State()) {
    s->width = std::max(1, width);
    s->height = std::max(1, height);
    // The old area was given for the old size, so it must be set again after the resolution, not
    // before.
    s->safeAreaSet = false;
  }
}

void Screen::SetDpi(float dpi) {
  // A dpi of 0 or less keeps the present value.
  if (ScreenState* s = State()) s->dpi = dpi > 0 ? dpi : s->dpi;
}

void Screen::SetSafeArea(const Rect& area) {
  if (ScreenState* s = State()) {
    s->safeArea = area;
    s->safeAreaSet = true;
  }
}

}  // namespace engine
