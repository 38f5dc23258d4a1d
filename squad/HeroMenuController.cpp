/*
 * A timer runs up to a random pause and then triggers an idle clip on the animator. While a clip
 * plays, isEventOccuring holds back the next one, until the clip's own event draws a new pause and
 * clears the flag. The upgrade animation uses the same flag, so no idle event starts over it. The
 * hero panel's tab button, a switch between two objects, is also implemented here.
 */
#include "squad/HeroMenuController.h"

#include "engine/anim/Animator.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "engine/math/Random.h"
#include "flow/BuildScenes.h"
#include "squad/Button_HeroPanel_TAB.h"

namespace game {

ENGINE_REGISTER(HeroMenuController, engine::Component, "HeroMenuController")
ENGINE_REGISTER(Button_HeroPanel_TAB, engine::Component, "Button_HeroPanel_TAB")

void Button_HeroPanel_TAB::Reflect(engine::FieldsBuilder<Button_HeroPanel_TAB>& b) {
  b.Field("Active_OBJ", &Button_HeroPanel_TAB::Active_OBJ).Field("Inactive_OBJ", &Button_HeroPanel_TAB::Inactive_OBJ);
}

// The two objects are always set to opposite states, so one call switches the whole tab.
void Button_HeroPanel_TAB::Activate(bool activate) {
  if (engine::Object* on = Active_OBJ.get()) on->SetActive(activate);
  if (engine::Object* off = Inactive_OBJ.get()) off->SetActive(!activate);
}

void HeroMenuController::Reflect(engine::FieldsBuilder<HeroMenuController>& b) {
  b.Field("idleEventFrequency", &HeroMenuController::idleEventFrequency)
      .Field("animations", &HeroMenuController::animations);
}

void HeroMenuController::OnCreate() {
  animator = object().GetComponent<engine::Animator>();
  // The end of each idle or upgrade clip calls for the next pause.
  if (engine::Animator* a = animator.get())
    a->RegisterEvent("RefreshCooldown", [this](const engine::AnimationEvent&) { RefreshCooldown(); }, this);
}

void HeroMenuController::OnStart() {
  // In the room scene the component turns itself off before any pause is drawn, so no idle event
  // plays there.
  if (engine::SceneManager::GetActiveScene().buildIndex() == BuildScenes::ROOM_SCENE_INDEX) {
    SetEnabled(false);
    return;
  }
  if (engine::Animator* a = animator.get()) a->applyRootMotion = true;
  // Draws the first pause; with the cooldown still at 0, an idle event would start on the first
  // update.
  RefreshCooldown();
}

void HeroMenuController::OnUpdate() {
  timeSinceLastIdleEvent += engine::Time::deltaTime();
  if (timeSinceLastIdleEvent >= idleEventCooldown && !isEventOccuring) PlayRandomIdleEvent();
}

void HeroMenuController::PlayRandomIdleEvent() {
  if (engine::Animator* a = animator.get()) {
    // The number is set before the trigger, so the animator has the new choice when it reacts.
    // Three clips give 0, 1 or 2.
    a->SetInteger("random", engine::Random::Range(0, static_cast<int>(animations.size())));
    a->SetTrigger("idleEvent");
  }
  isEventOccuring = true;
}

// The clip must raise RefreshCooldown at its end, since nothing else here clears the flag.
void HeroMenuController::PlayUpgradeAnimation() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("upgrade");
  isEventOccuring = true;
}

void HeroMenuController::RefreshCooldown() {
  timeSinceLastIdleEvent = 0.0f;
  idleEventCooldown = engine::Random::Range(idleEventFrequency.x, idleEventFrequency.y);
  isEventOccuring = false;
}

}  // namespace game
