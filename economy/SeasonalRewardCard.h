#pragma once
// One card of a seasonal shop panel: a reward bought with the running event's seasonal currency. A unique
// reward is remembered per event under "<Event>_SeasonalRewardKey_<title>[_<quantity>]": 1 owned, -1
// collectable without paying (the event's all-rewards offer), 0 neither.
#include <string>

#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class PurchaseValidationController;
class UI_PanelSeasonal;

class SeasonalRewardCard : public engine::Component {
  ENGINE_TYPE(SeasonalRewardCard)
 public:
  static void Reflect(engine::FieldsBuilder<SeasonalRewardCard>& b);

  engine::Ref<LotteryReward> reward;
  engine::Ref<engine::TextBase> titleText, descriptionText, priceText, quantityText;
  engine::Ref<engine::Image> iconImage, currencyImage;
  engine::Ref<engine::Object> boughtOverlay, collectOverlay;
  engine::Ref<engine::Button> button;
  engine::Ref<UI_PanelSeasonal> seasonalPanel;
  // The gem top-up's confirmation; the scene's only one when not set.
  engine::Ref<PurchaseValidationController> validationController;
  bool isOwned = false;
  bool isCollectable = false;
  float scaleFactor = 1.0f;

  void SetOwned(bool value);
  void Initialize();
  // The card's button.
  void TryBuy();
  bool IsBuyable() const;
  void Buy(bool isFree);
  // The event's all-rewards offer: a unique card not owned can be taken without paying.
  void SetCollectable();
  void Shake();
  void OnStateChanged();

  // The stored state's key under the running event.
  std::string Key() const;
};

}  // namespace game
