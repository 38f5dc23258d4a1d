#pragma once
// A loot box of the menu's slots. Only its sizes are here so far: achievement steps name the box they grant
// by size; the boxes themselves (contents, slots, opening) come with the loot-box screens.
#include "engine/object/Reflection.h"

namespace game {

class LootBoxController {
 public:
  // Reward titles: "METAL BRIEFCASE", "GOLD BRIEFCASE", "CARBON BRIEFCASE"; FTUE is the box of the first run.
  enum class Size { Small = 0, Medium = 1, Big = 2, FTUE = 3 };
};

}  // namespace game

ENGINE_ENUM_NAMES(game::LootBoxController::Size, {"Small", game::LootBoxController::Size::Small},
                  {"Medium", game::LootBoxController::Size::Medium},
                  {"Big", game::LootBoxController::Size::Big}, {"FTUE", game::LootBoxController::Size::FTUE})
