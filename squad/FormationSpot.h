#pragma once
// One spot of a designers' formation, inner or outer; units that prefer the outer ring take outer spots
// first.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class FormationSpot : public engine::Component {
 public:
  ENGINE_TYPE(FormationSpot)

 public:
  enum class FormationZone { Inner = 0, Outer = 1 };

  static void Reflect(engine::FieldsBuilder<FormationSpot>& b);

  FormationZone formationZone = FormationZone::Inner;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::FormationSpot::FormationZone, {"Inner", game::FormationSpot::FormationZone::Inner},
                  {"Outer", game::FormationSpot::FormationZone::Outer})
