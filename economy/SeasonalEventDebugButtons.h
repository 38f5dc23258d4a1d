#pragma once
// Debug controls that switch the seasonal event by hand.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class SeasonalEventDebugButtons : public engine::Component {
  ENGINE_TYPE(SeasonalEventDebugButtons)
 public:
  void SetChristmasOn();
  void SetChristmasOff();
  void SetNormal();
  void SetLimited();
};

}  // namespace game
