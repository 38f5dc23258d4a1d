/*
 * Declares the bar as a plain list of tabs, which it refers to but does not track the selection
 * of.
 */
#pragma once
// The menu's bottom bar of tabs.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class TabController;

class TabsManager : public engine::Component {
  ENGINE_TYPE(TabsManager)
 public:
  static void Reflect(engine::FieldsBuilder<TabsManager>& b);

  std::vector<engine::Ref<TabController>> tabs;

  // TabController::Select calls this before it marks itself selected.
  void UnselectAll();
  void UpdateAll();
};

}  // namespace game
