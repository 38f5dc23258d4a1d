#pragma once
// Debug controls of the daily shop: draw the main offer slot again, or move the free item on to the next.
#include "engine/object/Component.h"

namespace game {

class SkipShops : public engine::Component {
  ENGINE_TYPE(SkipShops)
 public:
  void NextOffer();
  void NextFreeItem();
};

}  // namespace game
