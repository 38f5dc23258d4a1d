#pragma once
// Opening a won card pack or loot box on the spot. The pack opening show is not part of this build yet, so
// an opening is logged and grants nothing; the show replaces these two bodies.
#include "economy/Blister.h"
#include "economy/LootBoxController.h"

namespace game {

class PackOpening {
 public:
  // The pack of this kind opens now with a fresh draw.
  static void OpenBlister(Blister::Type type);
  // The box of this size opens now, without its scripted content.
  static void OpenLootBox(LootBoxController::Size size);
};

}  // namespace game
