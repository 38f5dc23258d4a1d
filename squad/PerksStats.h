#pragma once
// One hero perk (a designers' data record): its kind, display name and level, the level kept under
// "IDPerks_<kind>_LVL".
#include <string>
#include <string_view>

namespace game {

enum class perksType { lifeMax = 0, FireRate = 1, Damage = 2, PourcentGems = 3, Dodge = 4, SquadSize = 5 };

std::string_view PerksTypeName(perksType type);

class PerksStats {
 public:
  perksType typePerks = perksType::lifeMax;
  std::string namePerks;
  int lvlPerks = 0;
  int lvlPerksMax = 0;

  std::string ID() const { return "IDPerks_" + std::string(PerksTypeName(typePerks)); }
  int ID_CloudSave() const { return static_cast<int>(typePerks); }
  // lvlPerks from the level key.
  void Init();
  // Sets the level and writes its key.
  void SetLvlPerks(int newLVL);
  // What the perk gives at its current level.
  float GetValue() const;
};

}  // namespace game
