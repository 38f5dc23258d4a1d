#pragma once
// The list of what an opened pack gave, shown once the show has revealed everything. From the second world
// on, a rewarded video may double one entry: a highlight runs over the entries like a roulette, then one
// entry counts up to twice its value and the extra is granted. Without the offer the popup becomes closable
// half a second after the list shows.
#include <vector>

#include "economy/RecapElementLootBox.h"
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

class RewardedButtonDoubleLootboxReward;

class LootBoxRecapPopUpManager : public engine::Component {
  ENGINE_TYPE(LootBoxRecapPopUpManager)
 public:
  static void Reflect(engine::FieldsBuilder<LootBoxRecapPopUpManager>& b);

  static constexpr int kFirstDoublingWorld = 2;
  static constexpr float kCloseDelay = 0.5f;
  static constexpr int kRollSteps = 10;
  static constexpr float kRollSeconds = 3.2f;

  // The entries a video may double; the show fills it.
  std::vector<engine::Ref<RecapElementLootBox>> recapElements;
  engine::Ref<RewardedButtonDoubleLootboxReward> rewardedButton;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::Object> endText;
  engine::Tween doubleTween;

  void OnEnable() override;
  void OnDisable() override;

  // After the video: doubles one entry, with the highlight roll when there is a choice.
  void SelectRandomRecapElement();
  engine::Routine DoubleRandomRecapElement();
  void DoubleRecapElement(RecapElementLootBox* lastSelectedRecapElement);
  // The refusal: the offer goes and the popup may close.
  void NoThanks();

 private:
  void ShowOffer(bool offered);
  void LetPacksClose();
  RecapElementLootBox* DrawEntry() const;
  int rollIndex_ = 0;
  bool rolling_ = false;
};

}  // namespace game
