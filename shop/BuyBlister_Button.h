#pragma once
// A card pack sold in the shop for gold or gems: once paid, the pack opens at once with a fresh draw.
#include "economy/Blister.h"
#include "shop/ButtonShop.h"

namespace game {

class BuyBlister_Button : public ButtonShop {
  ENGINE_TYPE(BuyBlister_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyBlister_Button>& b);

  BuyBlister_Button() { itemAmount = 1; }

  engine::Ref<Blister> blister;
  // The kept pack manager's definition sold when the scene sets no pack.
  Blister::Type blisterType = Blister::Type::Common;

  void BuyItem() override;
  // The pack's information panel.
  void GetInfo();

 private:
  Blister* Pack() const;
};

}  // namespace game
