/*
 * Turns show and hide requests into forward and backward plays of one animator state. SetActive
 * runs DoRuntimeActive or DoRuntimeDeactive at once or after the delay, and these set active and
 * call Play. OnLateUpdate watches the progress and reports the end of a play; for a hide, that is
 * when the object is switched off. OnEnable sets firstPlay again, so the next play starts from one
 * end of the state.
 */
#include "ui/GameKit/Activation_Animated.h"

#include <algorithm>

namespace game::GameKit {

ENGINE_REGISTER(Activation_Animated, engine::Component, "GameKit.Activation_Animated")

void Activation_Animated::Reflect(engine::FieldsBuilder<Activation_Animated>& b) {
  b.Field("active", &Activation_Animated::active)
      .Field("activeDelay", &Activation_Animated::activeDelay)
      .Field("deactiveDelay", &Activation_Animated::deactiveDelay)
      .Field("controlObjectActivation", &Activation_Animated::controlObjectActivation)
      .Field("animator", &Activation_Animated::animator)
      .Field("reverse", &Activation_Animated::reverse)
      .Field("speed", &Activation_Animated::speed)
      .Field("speedParameterName", &Activation_Animated::speedParameterName)
      .Field("stateName", &Activation_Animated::stateName)
      .Field("enableTime", &Activation_Animated::enableTime)
      .Field("useEnableTimeOnlyForFirstEnable", &Activation_Animated::useEnableTimeOnlyForFirstEnable);
}

void Activation_Animated::SetActive(bool value) {
  // active changes only once the delay is over, so repeating a request during the wait passes this
  // test and restarts the delay.
  if (value == active && !firstActive) return;
  firstActive = false;
  // A pending request of the other kind is left alone: a delayed hide still runs after a later show.
  if (value) {
    CancelInvoke("DoRuntimeActive");
    if (activeDelay <= 0)
      DoRuntimeActive();
    else
      Invoke("DoRuntimeActive", activeDelay, [this] { DoRuntimeActive(); });
  } else {
    CancelInvoke("DoRuntimeDeactive");
    if (deactiveDelay <= 0)
      DoRuntimeDeactive();
    else
      Invoke("DoRuntimeDeactive", deactiveDelay, [this] { DoRuntimeDeactive(); });
  }
}

void Activation_Animated::DoRuntimeActive() {
  // active is set first because switching the object on may run OnEnable, which applies active
  // again. The object must be on before Play, which does nothing while the animator is disabled.
  active = true;
  activationInProgress = true;
  ApplyControlledActivation();
  Play(+1);
  onActiveChange.Raise();
}

void Activation_Animated::DoRuntimeDeactive() {
  active = false;
  // The object stays on until the backward play is back at its start.
  Play(-1);
  onActiveChange.Raise();
}

void Activation_Animated::ApplyControlledActivation() {
  if (engine::Animator* anim = animator.get()) anim->SetEnabled(active);
  if (controlObjectActivation) object().SetActive(active);
}

std::string Activation_Animated::PlayedState() const {
  if (!stateName.empty()) return stateName;
  const engine::Animator* anim = animator.get();
  const engine::AnimatorController* graph = anim ? anim->controller.get() : nullptr;
  if (graph == nullptr || graph->layers.empty() || graph->layers[0].states.empty()) return "";
  const engine::AnimatorLayerDef& layer = graph->layers[0];
  return layer.states[static_cast<std::size_t>(layer.defaultStateIndex)].name;
}

void Activation_Animated::Play(int direction) {
  engine::Animator* anim = animator.get();
  if (anim == nullptr || !anim->isInitialized() || !anim->isActiveAndEnabled()) return;
  if (reverse) direction = -direction;
  // The first play after an enable starts at 0 or 1, by direction. Later ones go on from the
  // current time, so a hide begun at 0.4 of a show runs back from 0.4.
  const float start = firstPlay ? (direction >= 0 ? 0.0f : 1.0f) : RawNormalizedTime();
  firstPlay = false;
  anim->Play(PlayedState(), 0, start);
  // The sign carries the direction: at speed 2 a hide sets -2, or 2 when reverse is set.
  anim->SetFloat(speedParameterName, static_cast<float>(direction) * speed);
}

float Activation_Animated::RawNormalizedTime() const {
  engine::Animator* anim = animator.get();
  if (anim == nullptr || !anim->isInitialized()) return 0.0f;
  return std::clamp(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

float Activation_Animated::CurrentNormalizedTime() const {
  const float t = RawNormalizedTime();
  // With reverse the shown end lies at raw time 0, so a raw 0.25 counts as 0.75.
  return reverse ? 1.0f - t : t;
}

void Activation_Animated::OnLateUpdate() {
  if (!active && CurrentNormalizedTime() <= 0) NotifyRuntimeDeactivationEnd();
  if (activationInProgress && CurrentNormalizedTime() >= 1) NotifyRuntimeActivationEnd();
}

void Activation_Animated::NotifyRuntimeActivationEnd() {
  activationInProgress = false;
  onActivationEnd.Raise();
}

void Activation_Animated::NotifyRuntimeDeactivationEnd() {
  ApplyControlledActivation();
  onDeactivationEnd.Raise();
}

void Activation_Animated::OnEnable() {
  engine::Animator* anim = animator.get();
  if (anim && anim->hasController() && (firstEnable || !useEnableTimeOnlyForFirstEnable)) {
    // Takes the pose at enableTime and holds it with speed 0; the zero-length update applies it
    // without advancing time.
    anim->Play(PlayedState(), 0, enableTime);
    anim->SetFloat(speedParameterName, 0.0f);
    anim->Update(0.0f);
  }
  firstEnable = false;
  firstPlay = true;
  // An object enabled from outside while active is false goes off again here when
  // controlObjectActivation is set.
  ApplyControlledActivation();
}

}  // namespace game::GameKit
