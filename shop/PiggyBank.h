#pragma once
// The view of one piggy bank in the popup: a bar with a marker per step, the kill count over the maximum,
// the description and the buy button. It rebuilds its markers each time it is shown.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "shop/PiggyBankData.h"

namespace game {

class BuyPiggyBankButton;
class PiggyBankStepDisplayer;
class ProductIAPPiggyBank;

class PiggyBank : public engine::Component {
  ENGINE_TYPE(PiggyBank)
 public:
  static void Reflect(engine::FieldsBuilder<PiggyBank>& b);

  // How far above the bar the step markers sit.
  static constexpr float kMarkerLift = 100.0f;

  engine::Ref<PiggyBankData> piggyBankData;
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::RectTransform> minTransform;
  engine::Ref<engine::RectTransform> maxTransform;
  engine::Ref<engine::TextBase> killCountText;
  engine::Ref<engine::TextBase> descriptionText;
  engine::Ref<engine::Image> progressBarImage;
  engine::Ref<engine::Object> stepDisplayerPrefab;
  engine::Ref<BuyPiggyBankButton> buyButton;
  std::vector<engine::Ref<PiggyBankStepDisplayer>> stepDisplayers;

  void OnEnable() override;

  int GetMaxKillsRequired() const;
  bool IsPurchasable() const;
  bool IsFull() const;
  // The highest step reached by the kill count; 0 when none is.
  int GetCurrentStepIndex() const;
  PiggyBankStep GetCurrentPiggyBankStep() const;
  ProductIAPPiggyBank* GetProductIAPPiggyBank() const;

  void UpdateDisplay();

 private:
  void BuildStepMarkers();
};

}  // namespace game
