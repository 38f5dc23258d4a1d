#pragma once
// One island of the menu: where the menu hero stands while it is shown.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class WorldMenu_Script : public engine::Component {
  ENGINE_TYPE(WorldMenu_Script)
 public:
  static void Reflect(engine::FieldsBuilder<WorldMenu_Script>& b);

  engine::Ref<engine::Object> SpawnHero;
};

}  // namespace game
