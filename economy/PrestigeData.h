#pragma once
// The designers' prestige levels, index 0 being the starting one: each level tints the enemies, adds to
// their health and damage, and grants a one-time reward when it is reached.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"

namespace game {

class PrestigeData : public engine::Asset {
  ENGINE_TYPE(PrestigeData)

 public:
  enum class PrestigeRewardType { Gems = 0, Gold = 1 };

  class Prestige {
   public:
    class Reward {
     public:
      static void Reflect(engine::FieldsBuilder<Reward>& b);
      PrestigeRewardType type = PrestigeRewardType::Gems;
      int amount = 0;
      std::string rewardSprite;
    };
    static void Reflect(engine::FieldsBuilder<Prestige>& b);

    glm::vec4 enemyColor{1.0f, 0.0f, 0.0f, 1.0f};
    float enemyHealthIncrement = 0.0f;
    float enemyDamageIncrement = 0.0f;
    Reward reward;
  };

  static void Reflect(engine::FieldsBuilder<PrestigeData>& b);

  std::vector<Prestige> prestiges;

  // Refuses a table without its starting level.
  void OnLoaded(engine::LoadContext& ctx) override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::PrestigeData::PrestigeRewardType,
                  {"Gems", game::PrestigeData::PrestigeRewardType::Gems},
                  {"Gold", game::PrestigeData::PrestigeRewardType::Gold})
