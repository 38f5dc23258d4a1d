#pragma once
// One hero perk (a designers' data asset): its kind, display name and level, the level kept under
// "IDPerks_<kind>_LVL".
#include <string>
#include <string_view>

#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"

namespace game {

enum class perksType { lifeMax = 0, FireRate = 1, Damage = 2, PourcentGems = 3, Dodge = 4, SquadSize = 5 };

std::string_view PerksTypeName(perksType type);

// The squad's maximum health from the hero's lifeMax perk, whole; 100 without the hero's manager.
float LifeMaxPerkValue();

class PerksStats : public engine::Asset {
  ENGINE_TYPE(PerksStats)

 public:
  static void Reflect(engine::FieldsBuilder<PerksStats>& b);

  perksType typePerks = perksType::lifeMax;
  std::string namePerks;
  std::string spritePerks;
  int lvlPerks = 0;
  int lvlPerksMax = 0;

  std::string ID() const { return "IDPerks_" + std::string(PerksTypeName(typePerks)); }
  std::string LevelKey() const { return ID() + "_LVL"; }
  int ID_CloudSave() const { return static_cast<int>(typePerks); }
  // lvlPerks from the level key.
  void Init();
  // Sets the level and writes its key.
  void SetLvlPerks(int newLVL);
  // One level more, up to the highest; the life perk raises the squad's stored health with it.
  void LevelUP();
  // What the perk gives at its current level.
  float GetValue() const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::perksType, {"lifeMax", game::perksType::lifeMax},
                  {"FireRate", game::perksType::FireRate}, {"Damage", game::perksType::Damage},
                  {"PourcentGems", game::perksType::PourcentGems}, {"Dodge", game::perksType::Dodge},
                  {"SquadSize", game::perksType::SquadSize})
