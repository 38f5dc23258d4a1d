/*
 * Registers the island component and exposes its SpawnHero reference to reflection by name.
 */
#include "ui/WorldMenu_Script.h"

namespace game {

ENGINE_REGISTER(WorldMenu_Script, engine::Component, "WorldMenu_Script")

void WorldMenu_Script::Reflect(engine::FieldsBuilder<WorldMenu_Script>& b) {
  b.Field("SpawnHero", &WorldMenu_Script::SpawnHero);
}

}  // namespace game
