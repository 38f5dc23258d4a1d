/*
 * Registers the formation spot component and exposes its zone as a reflected field.
 */
#include "squad/FormationSpot.h"

namespace game {

ENGINE_REGISTER(FormationSpot, engine::Component, "FormationSpot")

void FormationSpot::Reflect(engine::FieldsBuilder<FormationSpot>& b) {
  b.Field("formationZone", &FormationSpot::formationZone);
}

}  // namespace game
