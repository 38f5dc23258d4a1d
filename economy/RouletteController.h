#pragma once
// One reel of a chance game. Lottery reels (after a room, or at a level's start) spin a strip of rewards
// like a slot machine and stop on their drawn result; the player takes one for free and, past the first
// level, the others for a video. Stand reels (the in-level shops) show one drawn reward bought with gold or,
// on a free reel, taken for a video; the stand keeps what it drew per world, room and stand type.
#include <string>
#include <vector>

#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class TextBase;
}  // namespace engine

namespace game {

class InGameShopManager;
class LotteryManager;
class RewardedButton;

enum class RouletteType { Lottery = 0, Shop = 1 };

class RouletteController : public engine::Component {
 public:
  ENGINE_TYPE(RouletteController)

 public:
  struct Slot {
    engine::Ref<engine::Object> slotPivot;
    engine::Ref<engine::Image> image;
    engine::Ref<LotteryReward> reward;
    static void Reflect(engine::FieldsBuilder<Slot>& b);
  };

  static void Reflect(engine::FieldsBuilder<RouletteController>& b);

  static constexpr const char* kStandFreePlacement = "InGameShopFreeUpgrade";
  static constexpr const char* kStandVideoPlacement = "BlackMarketFreeUpgrade";
  static constexpr const char* kNotEnoughGold = "金币不足";

  RouletteType rouletteType = RouletteType::Lottery;
  std::vector<engine::Ref<LotteryReward>> rewards;
  std::vector<Slot> slots;
  float shakeIntensity = 10.0f;
  float shakeDuration = 0.3f;
  int shakeVibrato = 20;
  int slotsAmount = 6;
  engine::Ref<engine::Object> slotPrefab;
  bool isRewarded = false;
  engine::Ref<engine::Object> rewardedIndicator;
  bool isPurchased = false;
  engine::Ref<engine::Object> purchasedOverlay;
  engine::Ref<engine::Object> rewardedBlock;
  bool isFree = false;
  engine::Ref<engine::Object> slotsParent;
  int totalTurns = 3;
  float rollStepDuration = 0.06f;
  float slotSpacing = 160.0f;
  engine::Ref<engine::Object> topTransform;
  engine::Ref<engine::Object> bottomTransform;
  engine::Ref<engine::TextBase> title;
  engine::Ref<engine::TextBase> description;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::TextBase> price;
  engine::Ref<engine::Object> soldOutMark;
  engine::Ref<RewardedButton> rewardedButton;  // a RewardedButtonFreeReward on stand reels
  engine::Ref<LotteryManager> lotteryManager;
  engine::Ref<InGameShopManager> inGameShopManager;
  int currentSlotIndex = 0;
  int currentStep = 0;
  int totalSteps = 0;
  Slot currentSlot;
  engine::Ref<LotteryReward> rouletteReward;
  engine::Ref<engine::AudioSource> audioSource;
  bool AdState = false;
  std::string adName;

  bool IsPurchased() const { return isPurchased; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  void Initialize();
  void SelectReward();
  void SelectRewardedReward();
  void PurchaseReward();
  void PurchaseRefused();
  void SetRewarded(bool isRewa);
  void CheckIfRewardedReady();
  void LoadRouletteReward(const std::string& savedRewardTitle);
  void LoadRouletteState(int isBought);

 private:
  // This reel's place among its owner's reels; -1 without an owner.
  int IndexInOwner() const;
  const std::vector<engine::Ref<RouletteController>>* OwnerReels() const;
  void BuildStrip();
  void DrawResult();
  void FillStrip();
  void Step();
  void StepDone();
  void SetPurchased(bool taken);
  void ShowStandControls();
  // A reward's picture on a strip slot.
  static void ShowOn(const Slot& slot, const LotteryReward& reward);
  // Drops the units the player never obtained from the list, for the rest of the scene.
  void RemoveNeverObtainedUnits();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::RouletteType, {"Lottery", game::RouletteType::Lottery}, {"Shop", game::RouletteType::Shop})
