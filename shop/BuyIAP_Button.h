#pragma once
// The base of the premium-offer buttons: it shows the offer's price text and asks the store for the offer.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"
#include "shop/ProductIAP.h"

namespace game {

class BuyIAP_Button : public engine::Component {
  ENGINE_TYPE(BuyIAP_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Button>& b);

  engine::Ref<ProductIAP> m_productIAP;
  engine::Ref<engine::TextBase> m_priceText;
  engine::Ref<engine::Button> m_buyButton;
  engine::Ref<engine::Object> m_Loading;
  bool alreadyLoad = false;
  bool debug = false;

  virtual void RefreshPriceIAP() {}
  // The press: a medium haptic and the request for the offer.
  virtual void BuyIAP();

 protected:
  // The loading mark while the offer is not known; once it is, its price, and the button can be pressed
  // unless the player already holds what it sells, when `heldMark` shows instead.
  void ShowOffer(const ProductIAP* offer, bool held, const engine::Ref<engine::Object>& heldMark);
};

}  // namespace game
