/*
 * Registers the mask component and binds its one content field.
 */
#include "engine/ui/Mask.h"

namespace engine {

ENGINE_REGISTER(Mask, Component, "Mask")

void Mask::Reflect(FieldsBuilder<Mask>& b) { b.Field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace engine
