#pragma once
// A full-screen colour with a hole: an image drawn everywhere except inside the shape of the mask it sits
// under, so that the mask's rectangle is the window through which the scene shows.
#include "engine/ui/Image.h"

namespace game {

class CutoutMaskUI : public engine::Image {
  ENGINE_TYPE(CutoutMaskUI)
 public:
  bool DrawsOutsideMask() const override { return true; }
};

}  // namespace game
