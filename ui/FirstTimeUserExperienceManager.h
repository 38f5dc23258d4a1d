#pragma once
// The menu's first-time tutorial: one feature at a time, the screen darkens except an opening over one
// control, a pointer and a tip point at it, and only that control can be pressed; pressing it moves to the
// next step. Each sequence runs once per installation, when the menu's tutorial check finds its moment.
// While one runs, isSequenceOccuring holds back the menu's other popups.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

class FirstTimeUserExperienceUIElement;

class FirstTimeUserExperienceManager : public engine::Component {
  ENGINE_TYPE(FirstTimeUserExperienceManager)
 public:
  static void Reflect(engine::FieldsBuilder<FirstTimeUserExperienceManager>& b);

  // One step: where the opening goes (none: a step without a target), how far the frame stands off the
  // control on each side, where the banner and the pointer go, and the tip (English; empty: no banner).
  struct TutoStep {
    engine::Ref<engine::RectTransform> targetRectTransform;
    float topMargin = 0, bottomMargin = 0, leftMargin = 0, rightMargin = 0;
    glm::vec3 bannerOffset{0.0f};
    glm::vec2 pointerOffset{0.0f};
    glm::vec3 pointerScale{1.0f};
    std::string tip;
    engine::Ref<FirstTimeUserExperienceUIElement> elementToUnlock;
    static void Reflect(engine::FieldsBuilder<TutoStep>& b);
  };

  static constexpr float kStepDelay = 0.25f;
  static constexpr float kCollapsedX = 1500.0f;
  static constexpr int kLootboxGems = 51;

  static inline engine::Ref<FirstTimeUserExperienceManager> Instance;

  engine::Ref<engine::Object> banner;
  engine::Ref<engine::TextBase> tip;
  engine::Ref<engine::Object> pointer;
  glm::vec2 pointerOffset{0.0f};
  engine::Ref<engine::Object> mask;
  engine::Ref<engine::Object> security;  // blocks every touch while shown
  engine::Ref<engine::RectTransform> maskTopPart, maskLeftPart, maskBottomPart, maskRightPart;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ease transitionEase = engine::Ease::Unset;
  float transitionDuration = 0.0f;  // not used

  std::vector<TutoStep> lootboxTutoSteps, heroPerksTutoSteps, shopTutoSteps, seasonPassTutoSteps,
      eventsTutoSteps, achievementsTutoSteps;
  std::vector<engine::Ref<FirstTimeUserExperienceUIElement>> elementsToUnlock;

  std::vector<TutoStep> currentTutoSteps;
  std::string currentTutoName;
  int step = 0;
  bool isSequenceOccuring = false;
  bool hasStarted = false;  // from the first step of the first sequence on
  bool IsStarted = false;   // input frozen between two steps
  engine::Ref<engine::RectTransform> currentTargetRectTransform;
  std::vector<engine::Ref<engine::EventSystem>> eventSystem;
  // Entry k: how long input stays frozen after leaving step k.
  std::vector<float> eventSystemTime{1, 1, 1, 0, 1, 0.5f, 0.5f};

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void StartTutoSequence(const std::vector<TutoStep>& tutoSteps);
  void NextStep();
  void KillTutoScreen();
  // The target of the current step (the step clamped to the list); none between sequences.
  engine::RectTransform* CurrentTarget() const;

 private:
  void FirstStep();
  void SwitchStep();
  void OnTargetChanged();
  void EndTransition();
  void SetEventSystem();
  void Collapse();
  const TutoStep* CurrentStep() const;
};

}  // namespace game
