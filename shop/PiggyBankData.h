#pragma once
// One piggy bank as the designers make it: steps of a kill threshold and the gems it pays, in increasing
// order of kills; the last step's threshold is the bank's maximum. The ID names the bank's premium offer.
#include <string>
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"

namespace game {

struct PiggyBankStep {
  int killsRequired = 0;
  int gemsReward = 0;

  static void Reflect(engine::FieldsBuilder<PiggyBankStep>& b) {
    b.Field("killsRequired", &PiggyBankStep::killsRequired);
    b.Field("gemsReward", &PiggyBankStep::gemsReward);
  }
};

class PiggyBankData : public engine::Asset {
  ENGINE_TYPE(PiggyBankData)
 public:
  static void Reflect(engine::FieldsBuilder<PiggyBankData>& b);

  std::string ID;
  std::vector<PiggyBankStep> steps;

  // A bank needs steps with a positive maximum: the display divides by it.
  void OnLoaded(engine::LoadContext& ctx) override;
};

}  // namespace game
