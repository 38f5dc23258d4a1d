#pragma once
// The menu home: releases the small-video ad slot while it shows (a second after the first showing, at once
// afterwards) and takes it back when it hides, and shows the VIP booster widget to non-VIP players once the
// network time is known.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class MenuPanel : public engine::Component {
  ENGINE_TYPE(MenuPanel)
 public:
  static void Reflect(engine::FieldsBuilder<MenuPanel>& b);

  bool state = false;     // the slot has been released once
  bool disState = false;  // the first hide has passed
  engine::Ref<engine::Object> WingetBoosterVip;

  void OnEnable() override;
  void OnDisable() override;

  void SetHT();
};

}  // namespace game
