#pragma once
// The gem revive of the panel a lost Normal run opens: with the gems, the squad comes back and the run goes
// on; without them, a toast and nothing else.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class RevivePopupController : public engine::Component {
  ENGINE_TYPE(RevivePopupController)

 public:
  static void Reflect(engine::FieldsBuilder<RevivePopupController>& b);

  int price = 0;

  void OnGemsButtonClick();
  void Buy();
};

}  // namespace game
