#pragma once
// One of the menu's four loot-box slots. A won box waits Locked until no other box counts down, then the
// player starts its countdown (halved for a VIP); one box counts down at a time. A counting box opens early
// for gems (one per started ten minutes) or, the small box, for a video; an unlocked box opens with a tap.
// The slot's state is kept in its record "Slot_<i>_ID" and its countdown in its saved timer.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
class TextBase;
}  // namespace engine

namespace game {

class LootBoxController;
struct Notification_Data;
class LootBoxesManager;
class PurchaseValidationController;
class Timer;

class LootSlotController : public engine::Component {
 public:
  ENGINE_TYPE(LootSlotController)

 public:
  enum class LootSlotState { None = 0, Empty = 1, Locked = 2, Unlockable = 3, Unlocking = 4, Unlocked = 5 };

  static void Reflect(engine::FieldsBuilder<LootSlotController>& b);

  static constexpr const char* kNotEnoughGems = "钻石不足";
  static constexpr float kCheckPeriod = 0.125f;

  LootSlotState state = LootSlotState::None;
  int ID = 0;
  engine::Ref<LootBoxesManager> lootBoxesManager;
  engine::Ref<LootBoxController> lootBoxController;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Object> backgroundImage;
  engine::Ref<engine::Object> timerWidget;
  engine::Ref<Timer> timer;
  engine::Ref<engine::TextBase> hardCurrencyPriceText;
  int hardCurrencyPrice = 0;
  engine::Ref<engine::Object> ButtonGemUnlock;
  engine::Ref<engine::Object> ButtonRewardUnlock;
  engine::Ref<engine::Object> lockedText;
  engine::Ref<engine::Object> unlockButton;
  engine::Ref<engine::Object> openButton;
  // The gem confirmation; the scene's only one when not set.
  engine::Ref<PurchaseValidationController> validationController;
  // The finished-countdown notification, made when the countdown starts.
  std::shared_ptr<Notification_Data> notifData;
  bool isInitialized = false;
  bool hasBeenAccelerated = false;
  bool isPlacingInSlot = false;

  LootSlotState State() const { return state; }
  void SetState(LootSlotState value);
  bool containsLootbox() const { return state != LootSlotState::Empty; }

  void OnStart() override;

  void InitSlot();
  void CheckForTimer();
  void CheckForUnlockingBoxes();
  void Unlock();
  void Open();
  void TryAccelerate();
  void Accelerate();
  // The box's information panel.
  void DisplayPopUpInfo(bool display);
  void ManageAcceleration(bool display);
  void InitNotificationData();
  bool IsReadyToStore() const;
  void PlaceInSlot();

  // The slot's index in the manager's list; -1 outside it.
  int SlotIndex() const;
  static std::string StateName(LootSlotState state);

 private:
  void OnStateChanged();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::LootSlotController::LootSlotState, {"None", game::LootSlotController::LootSlotState::None},
                  {"Empty", game::LootSlotController::LootSlotState::Empty},
                  {"Locked", game::LootSlotController::LootSlotState::Locked},
                  {"Unlockable", game::LootSlotController::LootSlotState::Unlockable},
                  {"Unlocking", game::LootSlotController::LootSlotState::Unlocking},
                  {"Unlocked", game::LootSlotController::LootSlotState::Unlocked})
