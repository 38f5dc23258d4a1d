#pragma once
// One of the menu's free card-pack slots: "A" and "B" (the common pair, shown as one widget) and "VIP".
// A filled slot counts down on its saved timer, then its pack can be opened, which refills the slot and
// starts the next countdown. The common pair is chained: a slot that starts while its partner counts down
// waits for the partner's time plus its own duration, so the pair hands out one pack per duration, and the
// pair shows one countdown, the one that ends first. The slot's state is kept in its record
// "Blister_Slot_<index>_ID" ("Common_Unlocking", "Legendary_Unlocked", ... or empty).
#include <memory>
#include <string>
#include <vector>

#include "economy/Blister.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
}

namespace game {

class BlisterManager;
struct Notification_Data;
class Timer;

class BlisterSlot : public engine::Component {
  ENGINE_TYPE(BlisterSlot)
 public:
  enum class BlisterSlotState { None = 0, Empty = 1, Unlocking = 2, Unlocked = 3 };

  static void Reflect(engine::FieldsBuilder<BlisterSlot>& b);

  static constexpr float kCheckPeriod = 0.125f;
  static constexpr const char* kVIPIndex = "VIP";

  BlisterSlotState state = BlisterSlotState::None;
  std::string index;
  engine::Ref<Blister> blister;
  // The kept pack manager's definition handed out when the scene sets no pack (a menu screen cannot point
  // at the definitions that live with the manager across scenes).
  Blister::Type blisterType = Blister::Type::Common;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Object> timerWidget;
  engine::Ref<Timer> timer;
  engine::Ref<engine::Object> claimWidget;
  // The VIP slot's lock, shown while the player is not VIP.
  std::vector<engine::Ref<engine::Object>> VIPElements;
  engine::Ref<BlisterSlot> binomialSlot;
  engine::Ref<BlisterManager> blisterManager;
  std::shared_ptr<Notification_Data> notifData;
  std::string blisterSlotIDKey;
  bool isInitialized = false;

  BlisterSlotState State() const { return state; }
  // Always runs the state change, even for the state the slot already has.
  void SetState(BlisterSlotState value);

  void OnStart() override;

  void InitSlot();
  void CheckForTimer();
  // Opens the ready pack with a fresh draw and refills the slot; a slot whose pack is not ready opens nothing.
  void Open();
  // A fresh countdown and its notification.
  void Unlock();
  void SetVIPElements(bool value);
  void SendNotification();
  void InitNotificationData();
  void DisplayPopUpInfo(bool) {}

  bool IsVIPSlot() const { return index == kVIPIndex; }
  // The time left as the countdown last computed it; 0 without a countdown.
  double SecondsLeft() const;
  static std::string RecordKey(const std::string& slotIndex);
  static std::string StateName(BlisterSlotState value);

 private:
  void OnStateChanged();
  void ShowCountdown(bool shown) const;
  BlisterSlot* Partner() const { return binomialSlot.get(); }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BlisterSlot::BlisterSlotState, {"None", game::BlisterSlot::BlisterSlotState::None},
                  {"Empty", game::BlisterSlot::BlisterSlotState::Empty},
                  {"Unlocking", game::BlisterSlot::BlisterSlotState::Unlocking},
                  {"Unlocked", game::BlisterSlot::BlisterSlotState::Unlocked})
