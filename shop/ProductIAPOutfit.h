#pragma once
// A hero outfit sold as a premium offer.
#include "engine/object/Reflection.h"
#include "shop/ProductIAP.h"
#include "squad/SkinScript_Hero.h"

namespace game {

class ProductIAPOutfit : public ProductIAP {
  ENGINE_TYPE(ProductIAPOutfit)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPOutfit>& b);

  skinType type = skinType::Normal;

  ProductIAPOutfit() { gameProductType = GameProductType::Outfit; }

  void UnlockProductIAP() override;
  // The skin bought (owned, worn, saved) and the shop's slots showing it marked sold out.
  static void GrantSkin(skinType type);
};

}  // namespace game
