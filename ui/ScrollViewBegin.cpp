/*
 * Subscribes an empty handler to the scroll bar's value changes when one is set; neither the panel
 * nor the item number plays a part in it.
 */
#include "ui/ScrollViewBegin.h"

namespace game {

ENGINE_REGISTER(ScrollViewBegin, engine::Component, "ScrollViewBegin")

void ScrollViewBegin::Reflect(engine::FieldsBuilder<ScrollViewBegin>& b) {
  b.Field("scrollBar", &ScrollViewBegin::scrollBar)
      .Field("uIPanel", &ScrollViewBegin::uIPanel)
      .Field("UpdateItemNumber", &ScrollViewBegin::UpdateItemNumber);
}

void ScrollViewBegin::OnStart() {
  if (engine::Scrollbar* bar = scrollBar.get()) bar->onValueChanged.Add([](float) {}, this);
}

}  // namespace game
