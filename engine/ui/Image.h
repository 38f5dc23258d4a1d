#pragma once
// A picture on a canvas: a sprite by resource name, tinted by the colour; a filled image shows only the
// fillAmount part of itself (progress bars, boss bars).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  ENGINE_TYPE(Image)
 public:
  static void Reflect(FieldsBuilder<Image>& b);

  std::string sprite;  // resource name; empty: a plain rectangle of the colour
  ImageType type = ImageType::Simple;  // "imageType" in content, where "type" names the component
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  glm::vec2 nativeSize{0.0f};  // the sprite's size in pixels when known; its preferred layout size

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  void SetNativeSize();              // sizes the rectangle to nativeSize

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Sliced", engine::ImageType::Sliced},
                  {"Tiled", engine::ImageType::Tiled}, {"Filled", engine::ImageType::Filled})
ENGINE_ENUM_NAMES(engine::FillMethod, {"Horizontal", engine::FillMethod::Horizontal},
                  {"Vertical", engine::FillMethod::Vertical}, {"Radial90", engine::FillMethod::Radial90},
                  {"Radial180", engine::FillMethod::Radial180}, {"Radial360", engine::FillMethod::Radial360})
