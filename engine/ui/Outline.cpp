/*
 * Registers the outline component and binds its colour and distance to content.
 */
#include "engine/ui/Outline.h"

namespace engine {

ENGINE_REGISTER(Outline, Component, "Outline")

void Outline::Reflect(FieldsBuilder<Outline>& b) {
  b.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance);
}

}  // namespace engine
