#pragma once
// A card pack. Only its kinds are here so far: achievement steps name the pack they grant by kind; the packs
// themselves (pools, draws, opening) come with the pack screens.
#include "engine/object/Reflection.h"

namespace game {

class Blister {
 public:
  // Reward titles: "BLUE BOOSTER", "PURPLE BOOSTER", "GOLD BOOSTER".
  enum class Type { Common = 0, Epic = 1, Legendary = 2 };
};

}  // namespace game

ENGINE_ENUM_NAMES(game::Blister::Type, {"Common", game::Blister::Type::Common},
                  {"Epic", game::Blister::Type::Epic}, {"Legendary", game::Blister::Type::Legendary})
