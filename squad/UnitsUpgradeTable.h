#pragma once
// A card's progression, shared by any number of cards: entry L of each list is what the step from level L
// to L + 1 costs, in experience (card copies) and in gold. A card at the number of experience entries is at
// its top level.
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"

namespace game {

class UnitsUpgradeTable : public engine::Asset {
  ENGINE_TYPE(UnitsUpgradeTable)

 public:
  static void Reflect(engine::FieldsBuilder<UnitsUpgradeTable>& b);

  std::vector<int> expThresholds;
  std::vector<int> priceThresholds;
};

}  // namespace game
