/*
 * Gives access to the screen values kept in the current world's InputState. Without a world, reads
 * return the defaults and setters do nothing.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace engine {

namespace {
InputState* State() { return World::Exists() ? &World::Current().GetSystem<InputState>() : nullptr; }
const InputState kDefaults;
const InputState& Read() {
  InputState* s = State();
  return s ? *s : kDefaults;
}
}  // namespace

int Screen::width() { return Read().screenWidth; }
int Screen::height() { return Read().screenHeight; }
float Screen::dpi() { return Read().screenDpi; }

Rect Screen::safeArea() {
  const InputState& s = Read();
  // Until an area is set, the whole screen counts as safe.
  if (s.safeAreaSet) return s.safeArea;
  return Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

void Screen::SetResolution(int width, int height) {
  if (InputState* s = State()) {
    s->screenWidth = std::max(1, width);
    s->screenHeight = std::max(1, height);
    // The old area belonged to the old size, so call SetSafeArea after SetResolution.
    s->safeAreaSet = false;
  }
}

void Screen::SetDpi(float dpi) {
  // Zero or negative values keep the current dpi.
  if (InputState* s = State()) s->screenDpi = dpi > 0 ? dpi : s->screenDpi;
}

void Screen::SetSafeArea(const Rect& area) {
  if (InputState* s = State()) {
    s->safeArea = area;
    s->safeAreaSet = true;
  }
}

}  // namespace engine
