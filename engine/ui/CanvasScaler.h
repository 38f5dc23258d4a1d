#pragma once
// How big a screen-space canvas' units are. Scale-with-screen-size keeps the reference resolution's layout
// on any screen: the scale is the geometric blend of width and height ratios (match 0 = width, 1 = height).
#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  ENGINE_TYPE(CanvasScaler)
 public:
  static void Reflect(FieldsBuilder<CanvasScaler>& b);

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // constant pixel size
  glm::vec2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  float referencePixelsPerUnit = 100.0f;
  float defaultSpriteDPI = 96.0f;  // constant physical size: canvas units per inch

  // Screen pixels per canvas unit.
  float ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScaleMode, {"ConstantPixelSize", engine::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", engine::ScaleMode::ScaleWithScreenSize},
                  {"ConstantPhysicalSize", engine::ScaleMode::ConstantPhysicalSize})
ENGINE_ENUM_NAMES(engine::ScreenMatchMode, {"MatchWidthOrHeight", engine::ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", engine::ScreenMatchMode::Expand}, {"Shrink", engine::ScreenMatchMode::Shrink})
