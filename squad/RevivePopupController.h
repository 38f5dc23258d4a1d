#pragma once
// The gem revive of the panel a lost Normal run opens: with the gems, the gem confirmation asks first and,
// once confirmed, the squad comes back and the run goes on; without them, a toast and nothing else.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class PurchaseValidationController;

class RevivePopupController : public engine::Component {
  ENGINE_TYPE(RevivePopupController)

 public:
  static void Reflect(engine::FieldsBuilder<RevivePopupController>& b);

  int price = 0;
  engine::Ref<PurchaseValidationController> purchaseValidationController;

  void OnGemsButtonClick();
  // Run by the confirmation once the player confirms with the gems in hand.
  void Buy();
};

}  // namespace game
