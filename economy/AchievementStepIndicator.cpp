/*
 * Lights or dims one step mark by switching its linked object on or off; without a linked object
 * Set does nothing.
 */
#include "economy/AchievementStepIndicator.h"

namespace game {

ENGINE_REGISTER(AchievementStepIndicator, engine::Component, "AchievementStepIndicator")

void AchievementStepIndicator::Reflect(engine::FieldsBuilder<AchievementStepIndicator>& b) {
  b.Field("onSprite", &AchievementStepIndicator::onSprite);
}

void AchievementStepIndicator::Set(bool on) {
  if (engine::Object* mark = onSprite.get()) mark->SetActive(on);
}

}  // namespace game
