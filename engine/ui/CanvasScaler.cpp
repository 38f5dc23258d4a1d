/*
 * Turns a screen size and dpi into one scale according to the chosen mode. ComputeScaleFactor
 * reads only its arguments and the reflected fields and stores nothing, so it can be called at any
 * time. Each mode leaves its answer in a local that starts at 1, and one check at the end replaces
 * an unusable result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

ENGINE_REGISTER(CanvasScaler, Component, "CanvasScaler")

void CanvasScaler::Reflect(FieldsBuilder<CanvasScaler>& b) {
  b.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
      .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const {
  float s = 1.0f;
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      s = scaleFactor;
      break;
    case ScaleMode::ConstantPhysicalSize:
      s = defaultSpriteDPI > 0 ? dpi / defaultSpriteDPI : 1.0f;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      // Leaves s at 1, since a zero size would end in a division by zero or a log2 of zero.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) break;
      const float rw = screenWidth / referenceResolution.x, rh = screenHeight / referenceResolution.y;
      switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          const float t = Mathf::Clamp01(matchWidthOrHeight);
          // Blending logarithms lets opposite ratios cancel: rw 2 and rh 0.5 at t 0.5 give logs 1
          // and -1, so the scale is 1, where a plain average would give 1.25.
          s = std::exp2(Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), t));
          break;
        }
        case ScreenMatchMode::Expand:
          s = std::min(rw, rh);
          break;
        case ScreenMatchMode::Shrink:
          s = std::max(rw, rh);
          break;
      }
      break;
    }
  }
  // A zero or negative scale would collapse the canvas to a point or flip it; fall back to pixels.
  return s > 1e-6f && std::isfinite(s) ? s : 1.0f;
}

}  // namespace engine
