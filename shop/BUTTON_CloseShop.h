#pragma once
// The control that leaves the cosmetic shop; every category goes back to its saved selection.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class BUTTON_CloseShop : public engine::Component {
  ENGINE_TYPE(BUTTON_CloseShop)
 public:
  void OnStart() override;

  void Action();
};

}  // namespace game
