#pragma once
// The serialisable state of the season pass: counters, the premium flag, the date of the last progress and
// the collected flags of every step (free item first). The season file holds it as the top object of a
// binary object stream; the save record carries the same record inside.
#include <cstdint>
#include <span>
#include <vector>

namespace game {

class BattlePassSave {
 public:
  struct BattlePassItemSave {
    bool isCollected = false;
  };
  struct BattlePassStepSave {
    BattlePassItemSave freeItemSave;
    BattlePassItemSave premiumItemSave;
  };

  int progress = 0;
  int previousProgress = 0;
  int level = 1;
  bool isPremium = false;
  double previousDateInMilliseconds = 0;
  std::vector<BattlePassStepSave> battlePassStepSaves;

  // The stream with this record as its top object.
  std::vector<std::uint8_t> Serialize() const;
  // Reads and checks the whole stream; throws engine::nrbf::FormatError naming the first problem.
  static BattlePassSave Deserialize(std::span<const std::uint8_t> stream);
};

}  // namespace game
