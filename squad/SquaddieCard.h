#pragma once
// One unit card: the kind it stands for and its level and experience, each kept under a key named after the
// kind's title ("RIFLELevel", "RIFLEExperience").
#include <string>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "squad/Card.h"
#include "squad/UnitStats.h"
#include "squad/UnitsManager.h"
#include "squad/UnitsUpgradeTable.h"

namespace game {

class SquaddieCard : public Card {
 public:
  ENGINE_TYPE(SquaddieCard)

 public:
  static void Reflect(engine::FieldsBuilder<SquaddieCard>& b);

  engine::Ref<UnitStats> unitStats;
  UnitType typeUnit = UnitType::None;
  engine::Ref<UnitsUpgradeTable> unitsUpgradeTable;
  // Shown while the card is picked.
  engine::Ref<engine::Object> selectedFilter;
  int lvl = 0;
  int exp = 0;

  std::string LevelKey() const;
  std::string ExperienceKey() const;

  // Reloads lvl and exp from the keys.
  void UpdateCardInfos();
  // Adds card copies; a premium card takes only its first. Works on the in-memory experience, so callers
  // refresh the card first. animateFrom is where the copies would fly from (the squad screens animate it).
  void AddExp(int value, engine::Object* animateFrom = nullptr);
  void SetExp(int value);
  void SetLevel(int newLevel);
  // The stored experience; the three starter kinds count one copy from the first launch.
  int GetEXP() const;
  int GetLevel() const;
  // The level at which the card cannot rise further: the number of experience thresholds of its table.
  int MaxLevel() const;
};

}  // namespace game
