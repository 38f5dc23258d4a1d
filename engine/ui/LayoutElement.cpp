/*
 * Binds the sizes an element asks for to content; LayoutRebuilder reads them and takes a negative
 * value as unset, moving on to its next source for that size.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

ENGINE_REGISTER(LayoutElement, Component, "LayoutElement")

void LayoutElement::Reflect(FieldsBuilder<LayoutElement>& b) {
  b.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
