#pragma once
// The overlay every scene change after start-up passes through: a full-screen colour with a hole (the
// mask) that closes over the old scene, stays closed while the next scene loads, and opens once that scene
// is active. The first overlay made lives for the whole process; a later copy (each scene brings one, so
// any scene can be started on its own) removes itself.
//
// The tweens run on unscaled time like every interface fade; the wait before the load is game time.
#include <glm/glm.hpp>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "flow/CutoutMaskUI.h"

namespace game {

class TransitionManager : public engine::Component {
  ENGINE_TYPE(TransitionManager)
 public:
  static void Reflect(engine::FieldsBuilder<TransitionManager>& b);

  // The size the mask takes when closed (nothing of the scene shows) and when open (all of it shows).
  static inline const glm::vec2 kClosedSize{-140.0f, -140.0f};
  static inline const glm::vec2 kOpenSize{60000.0f, 60000.0f};
  static constexpr float kSettleSeconds = 0.01f;

  static inline engine::Ref<TransitionManager> Instance;

  engine::Ref<engine::Image> mask;
  engine::Ref<CutoutMaskUI> cutoutMaskUI;
  engine::Ref<engine::TextBase> loadingText;
  engine::Ref<engine::Image> logo;
  std::string openingSprite, closingSprite;
  engine::Ref<engine::Image> background;
  glm::vec4 backgroundColor{0.09f, 0.11f, 0.16f, 1.0f};
  engine::Ref<engine::Image> backgroundBugFix;
  float transitionTime = 0.4f;
  engine::Ease ease = engine::Ease::Unset;
  engine::AnimationCurve openingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve openingFadeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve closingCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::AnimationCurve closingFadeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  engine::Sequence transitionSequence;

  void OnCreate() override;
  void OnDestroy() override;

  // Closes the hole, loads the scene once it is closed and opens again when the scene is active.
  void LoadScene(int sceneIndex);
  void Open();
  void Close();
  // A scene change is under way (from LoadScene until the hole starts opening again).
  bool isLoading() const { return loading_; }

 private:
  engine::Routine LoadSceneRoutine(int sceneIndex);
  // The mask, the logo and the background take the overlay's colour.
  void PaintBackgroundColor();
  void StartSequence();
  bool loading_ = false;
};

}  // namespace game
