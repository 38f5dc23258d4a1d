#pragma once
// One row of the achievements panel: the achievement's picture, texts, step marks, progress and the reward of
// its current step, with the claim control while that step can be collected.
#include <vector>

#include "economy/AchievementData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class AchievementStepIndicator;

class AchievementDisplay : public engine::Component {
  ENGINE_TYPE(AchievementDisplay)

 public:
  using Achievement = AchievementData::Achievement;
  static void Reflect(engine::FieldsBuilder<AchievementDisplay>& b);

  static constexpr const char* kComplete = "COMPLETE";

  // What the row shows; they point into the achievements manager's working copy.
  Achievement* achievement = nullptr;
  Achievement::Step* currentStep = nullptr;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::TextBase> description;
  engine::Ref<engine::Image> progressSlider;
  engine::Ref<engine::TextBase> progressText;
  // The step reward's picture, also where the currency icons of a collection fly from.
  engine::Ref<engine::Image> rewardPreview;
  engine::Ref<engine::TextBase> rewardAmount;
  engine::Ref<engine::Object> incomplete;
  // The claim control; its press is bound to Collect.
  engine::Ref<engine::Button> complete;
  engine::Ref<engine::ParticleSystem> ps_claim;
  std::vector<engine::Ref<AchievementStepIndicator>> stepsIndicators;

  void Setup(Achievement& shown);
  void Collect();

 private:
  void ShowClaim(bool shown);
};

}  // namespace game
