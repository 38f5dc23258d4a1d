/*
 * Runs one card-pack slot as a small state machine: waiting, ready, opened, waiting again. State
 * changes go through SetState, which saves a text record and redraws the slot, and a repeating
 * check moves it from Unlocking to Unlocked when its timer runs out. InitSlot rebuilds the state
 * from the record. Paired slots wait in turn, and the countdown that ends sooner is the one shown,
 * so several steps here also touch the partner.
 */
#include "economy/BlisterSlot.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/NotificationManager.h"
#include "core/VibrationManager.h"
#include "economy/BlisterManager.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "shop/VIPManager.h"
#include "ui/Timer.h"

namespace game {

ENGINE_REGISTER(BlisterSlot, engine::Component, "BlisterSlot")

namespace {


void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

// The name becomes part of the saved record, so renaming an enum entry would make InitSlot's fixed
// texts stop matching.
std::string TypeName(Blister::Type type) {
  for (const auto& [name, value] : engine::EnumNames<Blister::Type>::Names())
    if (value == type) return name;
  return {};
}

}  // namespace

void BlisterSlot::Reflect(engine::FieldsBuilder<BlisterSlot>& b) {
  b.Field("index", &BlisterSlot::index)
      .Field("blister", &BlisterSlot::blister)
      .Field("blisterType", &BlisterSlot::blisterType)
      .Field("iconImage", &BlisterSlot::iconImage)
      .Field("timerWidget", &BlisterSlot::timerWidget)
      .Field("timer", &BlisterSlot::timer)
      .Field("claimWidget", &BlisterSlot::claimWidget)
      .Field("VIPElements", &BlisterSlot::VIPElements)
      .Field("binomialSlot", &BlisterSlot::binomialSlot);
}

std::string BlisterSlot::RecordKey(const std::string& slotIndex) {
  return "Blister_Slot_" + slotIndex + "_ID";
}

std::string BlisterSlot::StateName(BlisterSlotState value) {
  for (const auto& [name, s] : engine::EnumNames<BlisterSlotState>::Names())
    if (s == value) return name;
  return {};
}

// A slot without a timer reports 0, so once Unlocking it turns Unlocked at the next check.
double BlisterSlot::SecondsLeft() const {
  const Timer* countdown = timer.get();
  return countdown ? countdown->timerNext.timeLeft.TotalSeconds() : 0.0;
}

void BlisterSlot::OnStart() {
  blisterManager = BlisterManager::Instance;
  // A slot on a screen that was hidden when its scene loaded is restored once it exists.
  if (!isInitialized)
    if (BlisterManager* manager = blisterManager.get()) manager->Initialize();
  if (!IsInvoking("CheckForTimer"))
    InvokeRepeating("CheckForTimer", kCheckPeriod, kCheckPeriod, [this] { CheckForTimer(); });
  if (!IsVIPSlot()) return;
  if (VIPManager* vip = VIPManager::Instance.get()) {
    // Applies the current status now and subscribes for later changes; before the manager is
    // initialised only the event brings it.
    if (vip->isInitialized) SetVIPElements(vip->isVIP);
    vip->OnVIPStateChanged.Add([this](bool isVIP) { SetVIPElements(isVIP); }, this);
  }
}

void BlisterSlot::SetState(BlisterSlotState value) {
  state = value;
  OnStateChanged();
}

void BlisterSlot::ShowCountdown(bool shown) const {
  SetShown(timerWidget, shown);
}

void BlisterSlot::OnStateChanged() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // SetState can come before InitSlot, for example through AddBlister, so the key is made on
  // demand.
  if (blisterSlotIDKey.empty()) blisterSlotIDKey = RecordKey(index);
  const Blister* pack = blister.get();
  // An Epic pack in the Unlocking state is saved as Epic_Unlocking; a slot without a pack is saved
  // under Common.
  if (state == BlisterSlotState::Empty)
    store.SetString(blisterSlotIDKey, "");
  else
    store.SetString(blisterSlotIDKey, (pack ? TypeName(pack->rarity) : TypeName(Blister::Type::Common)) + "_" +
                                          StateName(state));

  engine::Image* icon = iconImage.get();
  auto hidePack = [&] {
    SetShown(claimWidget, false);
    if (icon) {
      icon->sprite.clear();
      icon->object().SetActive(false);
    }
  };
  BlisterSlot* partner = Partner();
  Timer* countdown = timer.get();
  // The pair's "both ready" mark goes as soon as one of them is no longer ready.
  if (partner && state != BlisterSlotState::Unlocked) SetShown(partner->claimWidget, false);
  switch (state) {
    case BlisterSlotState::Empty:
      hidePack();
      if (countdown) countdown->StopChrono();
      break;
    case BlisterSlotState::Unlocking: {
      hidePack();
      const int duration = pack ? pack->unlockingDuration : 0;
      int seconds = duration;
      if (partner && partner->state == BlisterSlotState::Unlocking) {
        // The waits are chained: with a duration of 3600 and 1200 seconds left on the partner,
        // this slot takes 4800.
        seconds = static_cast<int>(std::lround(duration + partner->SecondsLeft()));
        // This slot's countdown has not restarted yet: the comparison uses the time it showed last.
        const bool partnerEndsLater = partner->SecondsLeft() >= SecondsLeft();
        ShowCountdown(partnerEndsLater);
        partner->ShowCountdown(!partnerEndsLater);
      } else {
        ShowCountdown(true);
      }
      if (countdown) {
        countdown->secondsToCompleteEvent = seconds;
        // A countdown already active is not started again; only its secondsToCompleteEvent has
        // changed.
        if (!countdown->timerNext.timerActivate) countdown->StartChrono();
      }
      break;
    }
    case BlisterSlotState::Unlocked:
      ShowCountdown(false);
      if (icon) {
        icon->sprite = pack ? pack->closedSprite : std::string();
        icon->object().SetActive(true);
      }
      // The partner's countdown may have been hidden in favour of this one, so it takes over the
      // display.
      if (partner && partner->state == BlisterSlotState::Unlocking) partner->ShowCountdown(true);
      // The claim mark appears on the slot that becomes ready second.
      if (partner && partner->state == BlisterSlotState::Unlocked) SetShown(claimWidget, true);
      break;
    case BlisterSlotState::None:
      break;
  }
}

void BlisterSlot::InitSlot() {
  blisterManager = BlisterManager::Instance;
  blisterSlotIDKey = RecordKey(index);
  const std::string record = engine::SettingsStore::Current().GetString(blisterSlotIDKey);
  // With no saved record the slot passes through Empty, which hides the pack and stops its timer,
  // and then begins a wait right away, so it does not stay empty.
  if (record.empty()) {
    SetState(BlisterSlotState::Empty);
    Unlock();
  } else {
    static const std::pair<const char*, BlisterSlotState> kRecords[] = {
        {"Common_Unlocking", BlisterSlotState::Unlocking},    {"Common_Unlocked", BlisterSlotState::Unlocked},
        {"Epic_Unlocking", BlisterSlotState::Unlocking},      {"Epic_Unlocked", BlisterSlotState::Unlocked},
        {"Legendary_Unlocking", BlisterSlotState::Unlocking}, {"Legendary_Unlocked", BlisterSlotState::Unlocked}};
    bool matched = false;
    // SetState writes the record again with the slot's own pack: Epic_Unlocked found in a slot
    // with a Common pack becomes Common_Unlocked.
    for (const auto& [text, restored] : kRecords)
      if (record.find(text) != std::string::npos) {
        // Only the state is restored: the slot keeps handing out its own pack.
        SetState(restored);
        matched = true;
        break;
      }
    if (!matched) {
      // A slot left without a state would never count down again: it starts over instead.
      engine::Log::Warning("Card-pack slot " + index + ": unreadable record \"" + record + "\"; a fresh countdown starts");
      Unlock();
    }
  }
  // From now on BlisterManager::Initialize passes over this slot, so later scene loads do not
  // restore it again.
  isInitialized = true;
}

void BlisterSlot::CheckForTimer() {
  if (state != BlisterSlotState::Unlocking) return;
  BlisterSlot* partner = Partner();
  if (partner && partner->state == BlisterSlotState::Unlocking && partner->SecondsLeft() < SecondsLeft()) {
    ShowCountdown(false);
    partner->ShowCountdown(true);
  } else {
    ShowCountdown(true);
    if (partner) partner->ShowCountdown(false);
  }
  // Comes last, as Unlocked hides this countdown and hands the display to a waiting partner; done
  // earlier, the code above would undo that.
  if (SecondsLeft() <= 0.0) SetState(BlisterSlotState::Unlocked);
}

// Begins the wait rather than ending it. The state comes first because it sets
// secondsToCompleteEvent, which the notification then copies.
void BlisterSlot::Unlock() {
  SetState(BlisterSlotState::Unlocking);
  SendNotification();
}

// Only a ready slot opens, and the next wait starts at once, not when the pack is torn. A VIP slot
// does so only while the player is VIP; otherwise it goes Empty.
void BlisterSlot::Open() {
  if (state != BlisterSlotState::Unlocked) return;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
  BlisterManager* manager = blisterManager ? blisterManager.get() : BlisterManager::Instance.get();
  if (manager) manager->ShowOpenBlisterPopup(blister.get());
  const VIPManager* vip = VIPManager::Instance.get();
  if (!IsVIPSlot() || (vip && vip->isVIP))
    Unlock();
  else
    SetState(BlisterSlotState::Empty);
}

// The elements are for players without VIP: true hides them.
void BlisterSlot::SetVIPElements(bool value) {
  for (const auto& element : VIPElements) SetShown(element, !value);
}

void BlisterSlot::InitNotificationData() {
  notifData = std::make_shared<Notification_Data>();
  notifData->ID = "ID_Blister_";
  notifData->Name = "泡泡等着你来打破！";
  notifData->Description = "快回来打破泡泡并领取奖励！";
  notifData->timer = timer ? timer->secondsToCompleteEvent : 0;
}

void BlisterSlot::SendNotification() {
  InitNotificationData();
  if (NotificationManager* notes = NotificationManager::instance.get()) notes->SendNotification(*notifData);
}

}  // namespace game
