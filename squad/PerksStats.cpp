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

float PerksStats::GetValue() const {
  const float level = static_cast<float>(lvlPerks);
  switch (typePerks) {
    case perksType::lifeMax:
      return static_cast<float>(100 + 20 * lvlPerks);
    case perksType::PourcentGems:
      return 0.05f * level;
    case perksType::Dodge:
      return 1.5f * level;
    case perksType::FireRate:
    case perksType::Damage:
    case perksType::SquadSize:
      return 1.0f;
  }
  return 0.0f;
}

void PerksStats::SetLvlPerks(int newLVL) {
  lvlPerks = newLVL;
  ZqPlayerPrefs::SetInt(ID() + "_LVL", newLVL);
}

}  // namespace game
