#pragma once
// The base of the three premium kinds: a unit whose fire rate and bullet damage follow a scaling rule of
// its own instead of the card and squad levels. The damage is written into the kind's bullet template every
// frame, so every bullet made from it afterwards starts with it.
#include <vector>

#include "engine/object/Reflection.h"
#include "squad/UnitController.h"

namespace game {

class PremiumUnitController : public UnitController {
 public:
  ENGINE_TYPE(PremiumUnitController)

 public:
  enum class ScalingMode { Flat = 0, WorldProgressionBased = 1, HeroProgressionBased = 2 };

  static void Reflect(engine::FieldsBuilder<PremiumUnitController>& b);

  ScalingMode scalingMode = ScalingMode::Flat;
  std::vector<float> shootRatePerLevel;
  float linearScalingBonusShootRatePerLevel = 0.0f;
  std::vector<float> damagePerLevel;
  float linearScalingBonusDamagePerLevel = 0.0f;

  void OnUpdate() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::PremiumUnitController::ScalingMode,
                  {"Flat", game::PremiumUnitController::ScalingMode::Flat},
                  {"WorldProgressionBased", game::PremiumUnitController::ScalingMode::WorldProgressionBased},
                  {"HeroProgressionBased", game::PremiumUnitController::ScalingMode::HeroProgressionBased})
