#pragma once
// Grants rewards. Callers select a reward (SetReward) and then claim it (ClaimReward); the title decides the
// grant, which differs between the game scene (a squad is in play) and the menu (only stored counts change).
// A selected reward is granted once: claiming it again without a new selection grants nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/LootBoxController.h"
#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

namespace game {

class RotationScript;

class RewardManager : public engine::Component {
 public:
  ENGINE_TYPE(RewardManager)

 public:
  static void Reflect(engine::FieldsBuilder<RewardManager>& b);

  static inline engine::Ref<RewardManager> Instance;

  engine::Ref<LotteryReward> reward;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::TextBase> titleText;
  engine::Ref<engine::TextBase> description;
  engine::Ref<engine::Object> coin10Prefab;
  engine::Ref<engine::Object> healPrefab;
  int claimedCount = 0;  // rewards granted by this manager, for the scene's own bookkeeping
  // The selected reward was granted; a new selection clears it. A second press of a claim control (the
  // wheel's, the preview's) must not grant the same reward twice.
  bool claimed = false;

  void OnCreate() override;
  void OnDestroy() override;

  void SetReward(LotteryReward* rewardToSet, bool shallShowReward);
  // Opens the preview panel over the others.
  void ShowReward();
  void ClaimReward(bool setRoomCleared);
  // Puts the selected briefcase in the first empty loot slot, already counting down.
  void StartUnlocking();

  // One of the titles that grant a unit.
  static bool IsUnitTitle(std::string_view title);
  // The box size a briefcase title names; none for any other title.
  static std::optional<LootBoxController::Size> BriefcaseSize(std::string_view title);
  // The slot record a briefcase title takes in state `state` ("Locked", "Unlocking"); empty for any other
  // title. The metal briefcase of a player who never finished a level is the first run's box.
  static std::string BriefcaseRecord(std::string_view title, std::string_view state);

 private:
  void Grant(const LotteryReward& granted);
  // Writes `record` into the first empty loot slot; false when every slot holds a box.
  static bool FillFirstEmptySlot(const std::string& record);
  // `count` copies of `prefab` at the rally point, each shifted by `spread` at random on x and z.
  void DropAtRallyPoint(engine::Object* prefab, int count, float spread, bool fromChest);
};

// Spins the decorative rotators of a reward display while it is shown.
class RewardsRenderer : public engine::Component {
 public:
  ENGINE_TYPE(RewardsRenderer)

 public:
  static void Reflect(engine::FieldsBuilder<RewardsRenderer>& b);

  std::vector<engine::Ref<RotationScript>> rotators;

  void OnDisable() override;
  void StartRotate();
  void ResetRotation();
};

}  // namespace game
