#pragma once
// Sizes an element asks of the layout group it sits in; -1 leaves a value to the element's content.
#include "engine/object/Component.h"

namespace engine {

class LayoutElement : public Component {
  ENGINE_TYPE(LayoutElement)
 public:
  static void Reflect(FieldsBuilder<LayoutElement>& b);

  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
