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

namespace game {

class SquaddieCard : public Card {
 public:
  ENGINE_TYPE(SquaddieCard)

 public:
  static void Reflect(engine::FieldsBuilder<SquaddieCard>& b);

  engine::Ref<UnitStats> unitStats;
  UnitType typeUnit = UnitType::None;
  // Shown while the card is picked.
  engine::Ref<engine::Object> selectedFilter;
  int lvl = 0;
  int exp = 0;

  std::string LevelKey() const;
  std::string ExperienceKey() const;

  // Reloads lvl and exp from the keys.
  void UpdateCardInfos();
  void SetExp(int value);
  void SetLevel(int newLevel);
  // The stored experience; the three starter kinds count one copy from the first launch.
  int GetEXP() const;
  int GetLevel() const;
};

}  // namespace game
