#pragma once
// The season pass of the running season: its counters and the steps of the current pass. Only the state the
// save record copies and the two display refreshes are kept here.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BattlePass {
 public:
  struct Item {
    bool isCollected = false;
  };
  struct Step {
    Item freeItem;
    Item premiumItem;
  };
  std::vector<Step> steps;
};

class BattlePassManager : public engine::Component {
 public:
  ENGINE_TYPE(BattlePassManager)

 public:
  static inline engine::Ref<BattlePassManager> Instance;

  bool isPremium = false;
  int level = 1;
  int progress = 0;
  int previousProgress = 0;
  // The season run when no saved season is still open; it also picks the season's premium offer and popup.
  int currentSeasonIndex = 0;
  double previousDateInMilliseconds = 0;
  std::shared_ptr<BattlePass> battlePass = std::make_shared<BattlePass>();

  static void Reflect(engine::FieldsBuilder<BattlePassManager>& b);

  void OnCreate() override;
  void OnDestroy() override;

  // The premium pass was obtained: premium from now on, celebrated once.
  void GoPremium();
  // The pass's premium control: the premium pass popup while the pass is not premium.
  void ShowPremiumCTA();

  // Experience gathered in memory only (every enemy killed gives one point); the next save stores it.
  void UpdateProgress(int progressIncrease) { progress += progressIncrease; }

  // Refreshes the season-pass panel at level `index` when the panel exists (none in this build).
  void UpdateDisplayer(int index);
  // Shows the step at the current level (limited to the pass's steps) on the menu's widget.
  void UpdateWidgetDisplay();

  // What the widget shows after the last UpdateWidgetDisplay.
  int displayedStep() const { return displayedStep_; }
  int displayerRefreshes() const { return displayerRefreshes_; }

 private:
  int displayedStep_ = -1;
  int displayerRefreshes_ = 0;
};

}  // namespace game
