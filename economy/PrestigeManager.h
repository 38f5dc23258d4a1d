#pragma once
// The prestige level: each full loop of the worlds raises it by one, up to the last level of the table.
// Enemies read the level in force for their tint and their extra health and damage; reaching a level opens
// the menu's reward popup. The first manager lives for the whole run (kept across scene loads); a later copy
// removes itself. The level index is stored under "PRESTIGE_CurrentPrestige", the loops already rewarded
// under "PRESTIGE_WorldLoops".
#include <string>

#include <glm/glm.hpp>

#include "economy/PrestigeData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class PrestigeRewardPopup;

class PrestigeManager : public engine::Component {
  ENGINE_TYPE(PrestigeManager)

 public:
  static void Reflect(engine::FieldsBuilder<PrestigeManager>& b);

  static constexpr const char* kWorldLoopsKey = "PRESTIGE_WorldLoops";
  static constexpr const char* kReachedAchievement = "PRESTIGE_REACHED_ALLTIME";
  static constexpr glm::vec4 kNoPrestigeColor{1.0f, 0.0f, 0.0f, 1.0f};

  static inline engine::Ref<PrestigeManager> Instance;

  engine::Ref<PrestigeData> prestigeData;
  std::string prestigeName = "Honour";
  PrestigeData::Prestige currentPrestige;
  engine::Ref<PrestigeRewardPopup> rewardPopup;
  int currentPrestigeIndex = 0;
  std::string KEY_currentPrestigeIndex = "PRESTIGE_CurrentPrestige";

  // Takes the stored level.
  void OnCreate() override;
  void OnDestroy() override;

  // Moves to the next level and opens the reward popup; false, with nothing changed, at the last level.
  bool Graduate();
  void CollectReward();
  // The check of every menu start: with the current world w (0 the tutorial world) and n worlds, (w - 1) / n
  // loops are complete; a loop not yet rewarded raises the level once (one level per start at most).
  void CheckWorldLoops();

  // What an enemy takes at its set-up: the level's tint (its dim tint is the same with red, green and blue
  // halved) and the additions to its health and damage; red and nothing without a prestige manager.
  static glm::vec4 EnemyColor();
  static glm::vec4 EnemyDimColor();
  static float EnemyHealthIncrement();
  static float EnemyDamageIncrement();

 private:
  int LevelCount() const;
};

}  // namespace game
