#pragma once
// The look of one tab of the hero panel: one object while it is the shown page, another while it is not.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class Button_HeroPanel_TAB : public engine::Component {
  ENGINE_TYPE(Button_HeroPanel_TAB)

 public:
  static void Reflect(engine::FieldsBuilder<Button_HeroPanel_TAB>& b);

  engine::Ref<engine::Object> Active_OBJ;
  engine::Ref<engine::Object> Inactive_OBJ;

  void Activate(bool activate);
};

}  // namespace game
