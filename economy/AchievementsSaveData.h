#pragma once
// The stored progress of the achievements ("/Achievements.dat"): per achievement its ID, its progress and
// which steps were collected, and the day and IDs of the last daily draw. The class and member names and
// types below are the stored format, recorded in the binary object stream as the achievements manager's
// nested classes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

class AchievementsSaveData {
 public:
  class Achievement {
   public:
    class Step {
     public:
      bool collected = false;
      friend bool operator==(const Step&, const Step&) = default;
    };
    std::string ID;
    int currentProgress = 0;
    std::vector<Step> steps;
    friend bool operator==(const Achievement&, const Achievement&) = default;
  };

  std::vector<Achievement> achievements;
  int dayLastRefresh = 0;
  std::vector<std::string> dailyAchievementsIDs;
  friend bool operator==(const AchievementsSaveData&, const AchievementsSaveData&) = default;

  // The stream with the record as its top object. Throws engine::nrbf::FormatError when a text is not UTF-8.
  std::vector<std::uint8_t> Serialize() const;
  // Reads and checks the whole stream: class names (with their library), member names, types and order,
  // list sizes; a null text or list reads as empty. Throws engine::nrbf::FormatError naming the first
  // problem; nothing partial is returned.
  static AchievementsSaveData Deserialize(std::span<const std::uint8_t> stream);
};

}  // namespace game
