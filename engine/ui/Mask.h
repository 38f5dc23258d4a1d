#pragma once
// Clips its subtree to its rectangle: a touch outside the rectangle does not reach the elements inside
// (scroll lists whose rows have scrolled out of view).
#include "engine/object/Component.h"

namespace engine {

class Mask : public Component {
  ENGINE_TYPE(Mask)
 public:
  static void Reflect(FieldsBuilder<Mask>& b);
  bool showMaskGraphic = true;
};

}  // namespace engine
