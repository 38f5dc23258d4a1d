#pragma once
// A card-pack widget of the menu: the common pair's (Common) or the VIP slot's (Legendary). Its button
// asks the pack manager to open what is ready.
#include "economy/Blister.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"

namespace game {

class OpenBlisterButton : public engine::Component {
  ENGINE_TYPE(OpenBlisterButton)
 public:
  static void Reflect(engine::FieldsBuilder<OpenBlisterButton>& b);

  Blister::Type type = Blister::Type::Common;
  engine::Ref<engine::Button> button;

  void OnCreate() override;
  void OnStart() override;

  void OnOpenBlisterButtonClicked();
};

}  // namespace game
