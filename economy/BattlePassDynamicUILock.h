#pragma once
// The lock over the steps still ahead on the pass screen, with the skip control and its price. Its animator
// plays "lock" and "unlock"; their clips end in OnLock and OnUnlock. A safety screen blocks touches while
// the unlock plays, and never stays longer than 5 s.
#include "engine/anim/Animator.h"
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

class BattlePassDisplayer;

class BattlePassDynamicUILock : public engine::Component {
  ENGINE_TYPE(BattlePassDynamicUILock)
 public:
  static constexpr float kSafetySeconds = 5.0f;

  static void Reflect(engine::FieldsBuilder<BattlePassDynamicUILock>& b);

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::RectTransform> rectTransform;
  // The skip control's rectangle; the control calls the manager's TryUnlockStep.
  engine::Ref<engine::RectTransform> skipButton;
  engine::Ref<engine::Object> safetyLockScreen;
  engine::Ref<engine::Animator> animator;
  engine::Ref<BattlePassDisplayer> battlePassDisplayer;

  void OnCreate() override;

  void Setup(int price);
  void Lock();
  void Unlock();
  // The ends of the two animations.
  void OnLock();
  void OnUnlock();
  // The skip control.
  void Skip();

 private:
  engine::Routine ReleaseSafetyScreen();
  engine::RoutineHandle safetyRoutine_;
};

}  // namespace game
