#pragma once
// A pack of gems sold for real money; consumable, so it can be bought again.
#include "shop/ProductIAP.h"

namespace game {

enum class GemPack { MINI = 0, SMALL = 1, NORMAL = 2, BIG = 3, GIANT = 4, INSANE = 5 };

class ProductIAPGems : public ProductIAP {
  ENGINE_TYPE(ProductIAPGems)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPGems>& b);

  static constexpr float kCountSeconds = 0.5f;

  GemPack type = GemPack::MINI;
  int amount = 0;

  ProductIAPGems() { gameProductType = GameProductType::Gems; }

  void UnlockProductIAP() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::GemPack, {"MINI", game::GemPack::MINI}, {"SMALL", game::GemPack::SMALL},
                  {"NORMAL", game::GemPack::NORMAL}, {"BIG", game::GemPack::BIG}, {"GIANT", game::GemPack::GIANT},
                  {"INSANE", game::GemPack::INSANE})
