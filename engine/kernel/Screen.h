#pragma once
// The device screen: size in pixels, density and the area not covered by notches and rounded corners.
// Tests and the host set these; without a world the defaults (a 1080 x 1920 portrait phone) are answered.
#include "engine/math/Rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Defaults to the whole screen until set; a new resolution resets it to the whole screen.
  static Rect safeArea();

  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
};

}  // namespace engine
