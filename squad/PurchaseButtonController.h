#pragma once
// A gold-priced squad upgrade button: the squad's damage or fire-rate level, or its size. The price grows
// with what was already bought; at the top, or without the gold, a press only shakes the button. No screen
// of the game places one yet.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

namespace game {

class PurchaseButtonController : public engine::Component {
  ENGINE_TYPE(PurchaseButtonController)

 public:
  enum class PurchaseType { None = 0, Unit = 1, Damage = 2, Rate = 3 };
  static void Reflect(engine::FieldsBuilder<PurchaseButtonController>& b);

  PurchaseType purchaseType = PurchaseType::None;
  int initialPrice = 0;
  int priceInflation = 0;
  float shakeDuration = 1.0f;
  int shakeVibrato = 10;
  float shakeRandomness = 90.0f;
  float shakeStrength = 1.0f;
  glm::vec4 buyableColor{1.0f};
  glm::vec4 notBuyableColor{0.5f, 0.5f, 0.5f, 1.0f};
  int purchaseAmount = 0;
  int maxPurchaseAmount = 0;
  int currentPrice = 0;
  engine::Ref<engine::Image> fill;
  // The "$" that flies up from the button at each purchase.
  engine::Ref<engine::TextBase> dollarEffect;
  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::TextBase> levelText;

  void OnStart() override;
  void OnUpdate() override;
  // Bound to the button.
  void Purchase();

 private:
  bool AtMaximum() const { return purchaseAmount >= maxPurchaseAmount; }
  void PlayDollarEffect();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::PurchaseButtonController::PurchaseType,
                  {"None", game::PurchaseButtonController::PurchaseType::None},
                  {"Unit", game::PurchaseButtonController::PurchaseType::Unit},
                  {"Damage", game::PurchaseButtonController::PurchaseType::Damage},
                  {"Rate", game::PurchaseButtonController::PurchaseType::Rate})
