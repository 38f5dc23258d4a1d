#pragma once
// Checks of the designers' level data for what the levels silently rely on: worlds with levels, a reward
// on the last slot of a world's level, every enemy kind of a generated room listed by its slot, templates
// for every slot type used, unique room IDs. Each problem is one message naming the level and the slot.
#include <string>
#include <vector>

namespace game {

class LevelController;
class LevelsData;

class LevelChecker {
 public:
  // worldLevel: a level of the worlds (Normal mode), whose last slot must carry the reward.
  static std::vector<std::string> CheckLevel(const LevelController& level, const std::string& name,
                                             bool worldLevel);
  // Every level the data names, and the levels of the other modes, loaded by name.
  static std::vector<std::string> CheckLevelsData(LevelsData& data);
};

}  // namespace game
