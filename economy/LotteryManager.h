#pragma once
// One in-run lottery popup of three reels. The start and room lotteries arm it (shallRollOnEnable, the
// reroll control, the room-cleared caption) before they activate it; it rolls when it is enabled. The
// first reel taken is free; past the first level the others can be taken for a video each.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class RouletteController;

enum class LotteryType { SquadIncrement = 0, SquadUpgrade = 1, HeroUpgrade = 2, None = 3 };

class LotteryManager : public engine::Component {
 public:
  ENGINE_TYPE(LotteryManager)

 public:
  static void Reflect(engine::FieldsBuilder<LotteryManager>& b);

  // Reels of the current roll that have stopped.
  static inline int rollNum = 0;

  LotteryType type = LotteryType::SquadIncrement;
  std::vector<engine::Ref<RouletteController>> roulettes;
  engine::Ref<engine::Object> rerollButton;
  engine::Ref<engine::Object> noThanksButton;
  engine::Ref<engine::Object> roomClearedText;
  int rewardedWatched = 0;  // picks paid by video in this roll
  bool shallRollOnEnable = true;
  bool oppoChannel = false;
  int rollCount = 0;  // rolls made since the popup was created

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  void Roll();
  // After the free pick: the other reels need a video, or none at the first level.
  void SwitchToRewarded();
  // The reward panel's claim control: a squad lottery whose reels are all taken closes and the run goes on.
  void CheckIfObtainedFull();
  void Close();
  void SetRerollInteractable(bool on);
};

// A control that opens a lottery and pauses the run.
class TriggerLotteryButton : public engine::Component {
 public:
  ENGINE_TYPE(TriggerLotteryButton)

 public:
  void TriggerLottery(LotteryManager* lottery);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::LotteryType, {"SquadIncrement", game::LotteryType::SquadIncrement},
                  {"SquadUpgrade", game::LotteryType::SquadUpgrade},
                  {"HeroUpgrade", game::LotteryType::HeroUpgrade}, {"None", game::LotteryType::None})
