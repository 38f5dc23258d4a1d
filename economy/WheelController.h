#pragma once
// The reward wheel of a wheel room. The reward is decided before the wheel turns (the first wheels a
// player meets give scripted rewards in order, later ones draw a layout and then a sector by tickets); the
// spin only lands in that sector. The player claims it, or loses it when the loot slots are full; either
// way the room is cleared. Past the first level a video spins it again, to the same sector.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class TextBase;
}  // namespace engine

namespace game {

enum class WheelFrame { Halfs = 0, Thirds = 1, OneFifthFourFifth = 2 };

struct RewardWheel {
  engine::Ref<LotteryReward> rewards;  // the sector's one reward
  int pourcentageGet = 1;              // the sector's tickets in the draw
  static void Reflect(engine::FieldsBuilder<RewardWheel>& b);
};

struct RewardsPreset {
  WheelFrame wheelFrame = WheelFrame::Thirds;
  std::vector<RewardWheel> rewards;  // in the order of the layout's sectors
  static void Reflect(engine::FieldsBuilder<RewardsPreset>& b);
};

// One sector of a layout.
class WheelSlotController : public engine::Component {
 public:
  ENGINE_TYPE(WheelSlotController)

 public:
  static void Reflect(engine::FieldsBuilder<WheelSlotController>& b);

  engine::Ref<LotteryReward> reward;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Object> highlight;
  engine::Ref<engine::TextBase> countText;
  glm::vec2 angle{0.0f, 0.0f};  // the wheel angles of the sector, minimum then maximum
};

class WheelController : public engine::Component {
 public:
  ENGINE_TYPE(WheelController)

 public:
  static void Reflect(engine::FieldsBuilder<WheelController>& b);

  static constexpr const char* Key_TemplateReward = "Key_TemplateReward";

  WheelFrame currentWheelFrame = WheelFrame::Thirds;
  float spinDuration = 4.0f;
  float tickRate = 30.0f;
  int turns = 4;
  engine::Ease spinEase = engine::Ease::OutQuart;
  engine::Ref<engine::Button> respinButton;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> loseItButton;
  std::vector<RewardsPreset> rewardsPresets;
  std::vector<engine::Ref<engine::Object>> frames;
  std::vector<engine::Ref<WheelSlotController>> wheelSlots;
  std::vector<engine::Ref<LotteryReward>> orderTemplateReward;
  bool useTemplate = false;
  bool hasBeenSetUp = false;
  engine::Ref<engine::AudioSource> audioSource;
  glm::vec2 previousUp{0.0f, 1.0f};
  engine::Ref<LotteryReward> rewardToGet;
  engine::Ref<WheelSlotController> slotWheel;

  WheelFrame CurrentWheelFrame() const { return currentWheelFrame; }
  // Setting the layout applies it.
  void SetCurrentWheelFrame(WheelFrame frame);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void SpinWheel();
  void Claim();
  void LoseIt();

  void PickFrame();
  void UpdateFrame();
  void PopulateWheelSlots();
  void SetReward(const RewardsPreset& rewardsPreset);
  void DefineReward();
  void WheelTick();

 private:
  static int FilledLootSlots();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::WheelFrame, {"Halfs", game::WheelFrame::Halfs}, {"Thirds", game::WheelFrame::Thirds},
                  {"OneFifthFourFifth", game::WheelFrame::OneFifthFourFifth})
