#pragma once
// The designers' list of achievements: all-time ones, event ones and the daily goals, each cut into steps
// with a goal and a reward. The game never changes the asset: the achievements manager works on a copy.
#include <string>
#include <vector>

#include "economy/Blister.h"
#include "economy/LootBoxController.h"
#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"
#include "squad/UnitsManager.h"

namespace game {

class AchievementData : public engine::Asset {
  ENGINE_TYPE(AchievementData)

 public:
  class Achievement {
   public:
    enum class Category { AllTime = 0, Daily = 1, Event = 2 };
    // COMPLETE is the daily goal of completing the other dailies.
    enum class Difficulty { Short = 0, Medium = 1, Long = 2, COMPLETE = 3 };

    class Reward {
     public:
      enum class Type { Gems = 0, Gold = 1, Key = 2, Cards = 3, Lootbox = 4, Blister = 5 };
      static void Reflect(engine::FieldsBuilder<Reward>& b);

      std::string icon;
      Type type = Type::Gems;
      LootBoxController::Size lootboxSize = LootBoxController::Size::Small;
      Blister::Type blisterType = Blister::Type::Common;
      UnitType unitType = UnitType::None;
      int amount = 0;
    };

    class Step {
     public:
      static void Reflect(engine::FieldsBuilder<Step>& b);

      bool collected = false;
      int goal = 0;
      Reward reward;
    };

    static void Reflect(engine::FieldsBuilder<Achievement>& b);

    std::string icon;
    std::string title;
    // "*" stands for the current step's goal, "_" for the plural ending.
    std::string description;
    std::string ID;
    int goalProgress = 1;
    int currentProgress = 0;
    bool unlocked = false;
    bool hidden = false;
    std::vector<Step> steps{Step{}};
    Category category = Category::AllTime;
    Difficulty difficulty = Difficulty::Short;

    // The step after the collected ones (they always form a prefix), the last one once all are collected.
    int CurrentStepIndex() const;
    Step& CurrentStep() { return steps[static_cast<size_t>(CurrentStepIndex())]; }
    const Step& CurrentStep() const { return steps[static_cast<size_t>(CurrentStepIndex())]; }
    bool IsCompleteDaily() const { return category == Category::Daily && difficulty == Difficulty::COMPLETE; }

    // The title as shown: upper case (the translation, once there is one, works on the English text).
    std::string TitleText() const;
    // The description as shown for a step goal: "*" becomes the goal, "_" the plural "s" for a goal of 2 or
    // more and nothing otherwise, all in upper case.
    std::string DescriptionText(int goal) const;
  };

  static void Reflect(engine::FieldsBuilder<AchievementData>& b);

  std::vector<Achievement> achievements;
  // Day of the year (1-366) of the last draw of the dailies, and the three drawn IDs (Short, Medium, Long).
  int dayLastRefresh = 0;
  std::vector<std::string> dailyAchievementsIDs;

  // Refuses what the designers' editor flags: an empty ID, title or description, an achievement without
  // steps, a step goal or a reward amount of 0 or less.
  void OnLoaded(engine::LoadContext& ctx) override;

  // A reward amount as shown: the number for 2 or more, nothing for 1.
  static std::string AmountText(int amount);
  // ASCII letters upper-cased; other bytes (UTF-8 sequences of other scripts) left as they are.
  static std::string UpperCase(std::string text);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::AchievementData::Achievement::Category,
                  {"AllTime", game::AchievementData::Achievement::Category::AllTime},
                  {"Daily", game::AchievementData::Achievement::Category::Daily},
                  {"Event", game::AchievementData::Achievement::Category::Event})
ENGINE_ENUM_NAMES(game::AchievementData::Achievement::Difficulty,
                  {"Short", game::AchievementData::Achievement::Difficulty::Short},
                  {"Medium", game::AchievementData::Achievement::Difficulty::Medium},
                  {"Long", game::AchievementData::Achievement::Difficulty::Long},
                  {"COMPLETE", game::AchievementData::Achievement::Difficulty::COMPLETE})
ENGINE_ENUM_NAMES(game::AchievementData::Achievement::Reward::Type,
                  {"Gems", game::AchievementData::Achievement::Reward::Type::Gems},
                  {"Gold", game::AchievementData::Achievement::Reward::Type::Gold},
                  {"Key", game::AchievementData::Achievement::Reward::Type::Key},
                  {"Cards", game::AchievementData::Achievement::Reward::Type::Cards},
                  {"Lootbox", game::AchievementData::Achievement::Reward::Type::Lootbox},
                  {"Blister", game::AchievementData::Achievement::Reward::Type::Blister})
