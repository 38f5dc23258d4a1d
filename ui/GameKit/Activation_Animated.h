#pragma once
// Shows and hides an interface object by playing one animator state forwards (show) or backwards (hide).
// A requested state may wait a delay; the object is switched on at the start of a show and off once the
// backward play is back at its start, and events tell when either play has come to its end.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game::GameKit {

class Activation_Animated : public engine::Component {
  ENGINE_TYPE(Activation_Animated)
 public:
  static void Reflect(engine::FieldsBuilder<Activation_Animated>& b);

  engine::Event<> onActiveChange;
  engine::Event<> onActivationEnd;
  engine::Event<> onDeactivationEnd;

  bool active = false;
  bool firstActive = true;  // no state requested yet
  bool activationInProgress = false;
  float activeDelay = 0.0f;
  float deactiveDelay = 0.0f;
  bool controlObjectActivation = true;
  engine::Ref<engine::Animator> animator;
  bool reverse = false;
  float speed = 1.0f;
  std::string speedParameterName = "speed";
  std::string stateName;  // empty: the layer's default state
  float enableTime = 0.0f;
  bool useEnableTimeOnlyForFirstEnable = false;
  bool firstPlay = true;
  bool firstEnable = true;

  bool Active() const { return active; }
  // Requests a show or a hide; a request for the state already requested is ignored, except the very first.
  void SetActive(bool value);
  bool ActivationInProgress() const { return activationInProgress; }
  // How far the play is from hidden (0) to shown (1).
  float CurrentNormalizedTime() const;

  void OnEnable() override;
  void OnLateUpdate() override;

  void OnSetFirstActiveState() { ApplyControlledActivation(); }
  void OnDeactivationEnd() { ApplyControlledActivation(); }
  void NotifyRuntimeActivationEnd();
  void NotifyRuntimeDeactivationEnd();

  void DoRuntimeActive();
  void DoRuntimeDeactive();

 private:
  void ApplyControlledActivation();
  void Play(int direction);
  // The layer's default state when stateName is empty.
  std::string PlayedState() const;
  float RawNormalizedTime() const;
};

}  // namespace game::GameKit
