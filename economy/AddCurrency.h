#pragma once
// Placed on scene objects whose controls grant gold or gems: each grant goes through the wallet at once,
// without a count-up, haptics or flying icons.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class AddCurrency : public engine::Component {
  ENGINE_TYPE(AddCurrency)
 public:
  void AddGolds(int goldAmount);
  // Gems also fill the piggy bank by the same amount, saved at once, when the scene has one.
  void AddGems(int gemAmount);
};

}  // namespace game
