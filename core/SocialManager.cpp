/*
 * Holds two components that each keep one live instance: a later one destroys its own object and
 * leaves the slot alone. The first also switches game time on and off.
 */
#include "core/SocialManager.h"

#include "engine/kernel/Routine.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(SocialManager, engine::Component, "SocialManager")
ENGINE_REGISTER(AndroidReviewManager, engine::Component, "AndroidReviewManager")

void SocialManager::OnCreate() {
  if (SocialManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
}

void SocialManager::OnDestroy() {
  // A rejected duplicate must not empty the slot of the live one.
  if (Instance.get() == this) Instance = nullptr;
}

void SocialManager::OnGameShown(bool isGameShown) {
  // Hiding the game sets the time scale to 0; showing it sets 1, whatever scale applied before.
  engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void AndroidReviewManager::OnCreate() {
  if (AndroidReviewManager* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  // Reached only by the instance that took the slot, so duplicates are not kept across loads.
  engine::KeepAcrossLoads(&object());
}

void AndroidReviewManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

namespace {
engine::Routine ReviewRoutine() {
  co_return;
}
}  // namespace

void AndroidReviewManager::RequestStoreReview() {
  StartRoutine(ReviewRoutine());
}

}  // namespace game
