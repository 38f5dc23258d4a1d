#pragma once
// The recap that closes a stretch of play: after a room with a reward or at the end of a level
// (WORLD_PROGRESS), and at the end of an endless run or a solo run (ENDLESS_RECAP, SOLO_RUN_RECAP). It fills
// itself once, the first time it shows: the gold (or seasonal currency) found, the kills, the time, the
// room's reward and a random bonus a rewarded video can add; in the solo run it grants the run's rewards
// itself. Its next control ends the visit to the game scene: on to the next room or level, back to the menu.
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanel.h"

namespace game {

class LotteryReward;

class UIPanel_WorldProgress : public UIPanel {
  ENGINE_TYPE(UIPanel_WorldProgress)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_WorldProgress>& b);

  static constexpr const char* kBonusPlacement = "GetLevelSuccessBonusReward";
  static constexpr const char* kEndlessRecapObject = "EndlessRecapPanel";
  static constexpr float kInterstitialDelay = 0.8f;

  struct RewardSetup {
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::TextBase> rewardTitle;
    engine::Ref<engine::TextBase> rewardQuantity;
    static void Reflect(engine::FieldsBuilder<RewardSetup>& b) {
      b.Field("rewardImage", &RewardSetup::rewardImage)
          .Field("rewardTitle", &RewardSetup::rewardTitle)
          .Field("rewardQuantity", &RewardSetup::rewardQuantity);
    }
  };

  engine::Ref<engine::TextBase> title, goldFoundTitle, goldFound, enemiesKilled, timeSurvived, currentWorld,
      bonusRewardTitle, bonusRewardAmount;
  std::vector<engine::Ref<engine::Image>> goldIcons;
  // Entry 0 the gold picture, entry k the currency of seasonal event k.
  std::vector<std::string> currencyIcons;
  std::vector<RewardSetup> rewards;
  std::vector<engine::Ref<LotteryReward>> potentialRewards;
  engine::Ref<LotteryReward> bonusReward;
  engine::Ref<engine::Object> warningOverlay, rewardCollected, bonusRewardParent, bonusRewardCollected,
      loading, fxCard, fxGlow;
  engine::Ref<engine::Image> bonusRewardImage;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Object> rewardedButtonBonusReward;
  engine::Ref<engine::Object> slotsFullPopUp;
  bool shallManageSlotsFullInGame = false;

  // Replaces the panel base's enable step.
  void OnEnable() override;
  void OnStart() override;

  // The continue control: on to the next room or level (Normal mode), then back to the menu.
  void Next();
  // The same, after the mini-game's video has paid out, without the endless interstitial.
  void NextVideo();

 private:
  // A won box that finds every slot taken: the warning, and the full-slots popup here or in the menu.
  void ManageFullSlots();
  void FillGoldFound();
  void FillRewards();
  void Leave();
};

}  // namespace game
