#include "squad/PerksStats.h"

#include <array>

#include "core/ZqPlayerPrefs.h"

namespace game {

std::string_view PerksTypeName(perksType type) {
  static constexpr std::array<std::string_view, 6> kNames = {"lifeMax",      "FireRate", "Damage",
                                                             "PourcentGems", "Dodge",    "SquadSize"};
  auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

void PerksStats::Init() {
  lvlPerks = ZqPlayerPrefs::GetInt(ID() + "_LVL", 0);
}

void PerksStats::SetLvlPerks(int newLVL) {
  lvlPerks = newLVL;
  ZqPlayerPrefs::SetInt(ID() + "_LVL", newLVL);
}

}  // namespace game
