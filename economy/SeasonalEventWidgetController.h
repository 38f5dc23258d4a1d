#pragma once
// The menu's seasonal widget: opens the running event's shop panel, stays locked early in the progression
// and shows how many cards can be taken now.
#include <vector>

#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"

namespace game {

class UI_PanelSeasonal;

class SeasonalEventWidgetController : public engine::Component {
  ENGINE_TYPE(SeasonalEventWidgetController)
 public:
  static void Reflect(engine::FieldsBuilder<SeasonalEventWidgetController>& b);

  SeasonalEventType seasonalEventType = SeasonalEventType::None;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> lockedLayout;
  engine::Ref<engine::TextBase> worldText;
  engine::Ref<engine::Object> availableItemsNotif;
  engine::Ref<engine::TextBase> numberOfItemsAvailable;
  engine::Ref<engine::Object> decoration;
  // One entry per event, Halloween first.
  std::vector<engine::Ref<engine::Object>> eventBackgrounds, eventIcons, eventTitles;

  void OnStart() override;
  void Setup();
  void UpdateItemsNotif();
  void OnButtonClicked();
  bool IsUnlocked() const;

 private:
  UI_PanelSeasonal* Panel() const;
};

}  // namespace game
