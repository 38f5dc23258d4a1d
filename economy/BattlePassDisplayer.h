#pragma once
// The pass screen: one row per step (free and premium reward cells), the jackpot after the last row and a
// lock over the steps ahead. It only shows and animates what the manager holds; a pending level-up is
// played when the screen opens: scroll to the lock, unlock, level raised, scroll to the new lock.
//
// Rows are placed by the screen itself, top to bottom, each its template's height plus `spacing` apart.
#include <vector>

#include "engine/media/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextBase.h"
#include "economy/BattlePassDynamicUILock.h"
#include "economy/BattlePassStepDisplayer.h"

namespace game {

class BattlePassManager;
class BattlePassData;
class JackpotManager;

class BattlePassDisplayer : public engine::Component {
  ENGINE_TYPE(BattlePassDisplayer)
 public:
  static constexpr const char* kOpenedKey = "HasOpenedBattlePassPanel";
  // How far above the target the scroll stops (two rows of 324).
  static constexpr float kSnapOffset = 648.0f;
  static constexpr float kSnapSeconds = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kTickSeconds = 0.05f;

  static void Reflect(engine::FieldsBuilder<BattlePassDisplayer>& b);

  engine::Ref<engine::RectTransform> rt;
  engine::Ref<engine::TextBase> counterText, nextLevelText, remainingTimeText;
  engine::Ref<engine::Image> progressBar;
  std::vector<engine::Ref<engine::Image>> coverImages;
  engine::Ref<BattlePassStepDisplayer> stepDisplayerPrefab;
  engine::Ref<BattlePassDynamicUILock> dynamicLock;
  float spacing = 20.0f;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Object> activateToolTip, purchaseTick;
  engine::Ref<engine::Button> purchaseButton;
  engine::Ref<JackpotManager> jackpotPrefab;
  std::vector<engine::Ref<BattlePassStepDisplayer>> stepDisplayers;
  engine::Ref<JackpotManager> jackpot;
  engine::Ref<BattlePassManager> bpManager;
  engine::Ref<engine::AudioSource> audioSource;
  bool shallAnimateUnlocking = false;
  int previousFocusedItemIndex = 0, focusedItemIndex = 0;
  engine::Ref<engine::Button> butClose;

  void OnCreate() override;

  void Open();
  void Close();
  void Setup(BattlePassManager& manager);
  void UpdateDisplay(int index);
  void SnapTo(engine::RectTransform& target, glm::vec3 offset, bool startFromTop);
  void HighlightLastUnlockedStep();
  void PopulateSteps(const BattlePassData& bp);
  void CheckForTicks();
  void Tick();
  void PlayLevelUpEffect();
  // The premium purchase control: the premium pass offer.
  void ShowPremiumCTA();

 private:
  float RowHeight() const;
  void OnSnapped();
};

}  // namespace game
