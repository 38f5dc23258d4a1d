#pragma once
// The draw control of the cosmetic shop: it shows the price and can be pressed only with enough gold and
// while no draw runs.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"

namespace game {

class BUTTON_TryUnlockRandom : public engine::Component {
  ENGINE_TYPE(BUTTON_TryUnlockRandom)
 public:
  static void Reflect(engine::FieldsBuilder<BUTTON_TryUnlockRandom>& b);

  static constexpr const char* kRefreshName = "UpdateButtonState";
  static constexpr float kFirstRefresh = 0.1f;
  static constexpr float kRefreshPeriod = 0.5f;

  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::TextBase> m_PriceDisplayer;

  void OnStart() override;

  void UpdateButtonState();
  void Action();
};

}  // namespace game
