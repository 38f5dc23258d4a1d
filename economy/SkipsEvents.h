#pragma once
// Debug controls of the events: end the solo run's and the endless mode's cooldowns by hand.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class EventWidgetController;

class SkipsEvents : public engine::Component {
  ENGINE_TYPE(SkipsEvents)
 public:
  static void Reflect(engine::FieldsBuilder<SkipsEvents>& b);

  engine::Ref<EventWidgetController> soloRunWidget, endlessWidget;

  void RefreshSoloRun();
  void RefreshEndless();
  void RefreshEvents();
  void ChooseInGameAdSDK(int choice);
};

}  // namespace game
