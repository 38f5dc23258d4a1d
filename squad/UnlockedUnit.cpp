/*
 * Registers the component and exposes its three references by field name, so they can be set as
 * data.
 */
#include "squad/UnlockedUnit.h"

#include "squad/SquaddieCard.h"

namespace game {

ENGINE_REGISTER(UnlockedUnit, engine::Component, "UnlockedUnit")

void UnlockedUnit::Reflect(engine::FieldsBuilder<UnlockedUnit>& b) {
  b.Field("squaddieCard", &UnlockedUnit::squaddieCard)
      .Field("title", &UnlockedUnit::title)
      .Field("render", &UnlockedUnit::render);
}

}  // namespace game
