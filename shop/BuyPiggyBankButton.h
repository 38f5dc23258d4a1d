#pragma once
// The buy button of the current piggy bank: usable once the kill count has reached a step and the bank's
// offer is not owned yet. It refreshes every 0.5 s until the store knows the bank's offer.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"

namespace game {

class PiggyBank;
class ProductIAPPiggyBank;

class BuyPiggyBankButton : public engine::Component {
  ENGINE_TYPE(BuyPiggyBankButton)
 public:
  static void Reflect(engine::FieldsBuilder<BuyPiggyBankButton>& b);

  static constexpr const char* kRefreshName = "RefreshIAPButton";
  static constexpr float kRefreshDelay = 0.5f;
  static constexpr const char* kNotYet = "请先完成任务";
  static constexpr const char* kOwned = "OWNED";

  engine::Ref<engine::Button> buyButton;
  engine::Ref<PiggyBank> piggyBank;
  engine::Ref<ProductIAPPiggyBank> piggyBankIAP;
  bool isPurchasable = false;
  engine::Ref<engine::TextBase> label;
  engine::Ref<engine::Object> loading;

  void OnStart() override;

  void RefreshIAPButton();
  // The press: a refusal while no step is reached, else the bank's offer is asked for.
  void Action();
};

}  // namespace game
