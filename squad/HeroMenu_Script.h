#pragma once
// The hero standing in the menu: the worn skin's model under the holder, with the hero's weapon in its hand.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class HeroMenu_Script : public engine::Component {
  ENGINE_TYPE(HeroMenu_Script)

 public:
  static void Reflect(engine::FieldsBuilder<HeroMenu_Script>& b);

  engine::Ref<engine::Object> weaponModel;
  engine::Ref<engine::Object> parentSKin;

  // Dresses the holder in the worn skin and stands it at posSpawn, facing the camera side.
  void Enable(engine::Object& posSpawn);
  void Disable();
};

}  // namespace game
