#pragma once
// The menu's events panel: the timed event modes as widgets. While the panel is enabled each widget checks
// its cooldown; a seasonal widget shows only while its event runs in Normal mode.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIPanel.h"

namespace game {

class EventWidgetController;

class UIPanel_Events : public UIPanel {
  ENGINE_TYPE(UIPanel_Events)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Events>& b);

  std::vector<engine::Ref<EventWidgetController>> eventWidgets;
  engine::Ref<engine::ScrollRect> rect;

  void OnEnable() override;
  void OnDisable() override;
  void ShowInstantly() override;
  void Show(float animDuration) override;
  void ReOpenAction() override;
  // Scrolls the list to the top, or part-way down while a tutorial sequence points into it.
  void setOpen();
  // The panel's close control: back to the title screen.
  void Close();
};

}  // namespace game
