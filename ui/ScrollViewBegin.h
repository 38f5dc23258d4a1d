#pragma once
// A scroll view's listener that does nothing yet: it hears the scroll bar and ignores it.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Scrollbar.h"
#include "ui/UIPanel.h"

namespace game {

class ScrollViewBegin : public engine::Component {
  ENGINE_TYPE(ScrollViewBegin)
 public:
  static void Reflect(engine::FieldsBuilder<ScrollViewBegin>& b);

  engine::Ref<engine::Scrollbar> scrollBar;
  engine::Ref<UIPanel> uIPanel;
  int UpdateItemNumber = 3;

  void OnStart() override;
  void OnBeginDrag() {}
  void SetOrderedActive() {}
};

}  // namespace game
