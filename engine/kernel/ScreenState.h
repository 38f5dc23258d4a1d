#pragma once
// The device screen as a world knows it: size in pixels, density and the safe area (Screen reads and sets it).
#include "engine/math/Rect.h"

namespace engine {

struct ScreenState {
  int width = 1080, height = 1920;  // a portrait phone until told otherwise
  float dpi = 420.0f;
  bool safeAreaSet = false;
  Rect safeArea{};
};

}  // namespace engine
