#pragma once
// One in-run lottery popup (three reels). The start and room lotteries arm it (shallRollOnEnable, the
// reroll control, the room-cleared caption) before they activate it; it rolls when it is enabled.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

enum class LotteryType { SquadIncrement = 0, SquadUpgrade = 1, HeroUpgrade = 2, None = 3 };

class LotteryManager : public engine::Component {
 public:
  ENGINE_TYPE(LotteryManager)

 public:
  static void Reflect(engine::FieldsBuilder<LotteryManager>& b);

  // Reels of the current roll that have stopped.
  static inline int rollNum = 0;

  LotteryType type = LotteryType::SquadIncrement;
  engine::Ref<engine::Object> rerollButton;
  engine::Ref<engine::Object> noThanksButton;
  engine::Ref<engine::Object> roomClearedText;
  int rewardedWatched = 0;
  bool shallRollOnEnable = true;
  int rollCount = 0;  // rolls made since the popup was created

  void OnEnable() override;
  void OnDisable() override;

  void Roll();
  // The reward panel's claim control: once the picks are done the run goes on.
  void CheckIfObtainedFull();
  void Close();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::LotteryType, {"SquadIncrement", game::LotteryType::SquadIncrement},
                  {"SquadUpgrade", game::LotteryType::SquadUpgrade},
                  {"HeroUpgrade", game::LotteryType::HeroUpgrade}, {"None", game::LotteryType::None})
