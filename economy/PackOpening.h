#pragma once
// Opening a won card pack or loot box on the spot, through the pack opening show of the scene's managers.
#include "economy/Blister.h"
#include "economy/LootBoxController.h"

namespace game {

class PackOpening {
 public:
  // The pack of this kind opens now with a fresh draw; nothing opens in a scene without card packs.
  static void OpenBlister(Blister::Type type);
  // The box of this size opens now, with the designers' scripted content while it lasts unless a fresh draw
  // is asked for; nothing opens in a scene without loot boxes.
  static void OpenLootBox(LootBoxController::Size size, bool scripted = true);
};

}  // namespace game
