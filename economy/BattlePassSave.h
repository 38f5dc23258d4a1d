#pragma once
// The serialisable state of the season pass: counters, the premium flag, the date of the last progress and
// the collected flags of every step (free item first).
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
};

}  // namespace game
