/*
 * Runs one loot slot as a state machine whose state changes here go through SetState. A change
 * makes OnStateChanged refresh the widgets, start or stop the countdown, write the slot's record
 * and then scan the sibling slots. CheckForTimer, scheduled by InitSlot, polls the countdown,
 * prices the early opening and moves a finished box to Unlocked. Set lootBoxController before the
 * state, since the icon, the duration and the record are taken from it; a change to Empty clears
 * it.
 */
#include "economy/LootSlotController.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/NotificationManager.h"
#include "core/VibrationManager.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxController.h"
#include "economy/LootBoxesManager.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "shop/CallToActionManager.h"
#include "shop/PurchaseValidationController.h"
#include "shop/VIPManager.h"
#include "ui/HintPanel.h"
#include "ui/Timer.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(LootSlotController, engine::Component, "LootSlotController")
ENGINE_OPERATIONS(LootSlotController, ENGINE_OP(Unlock), ENGINE_OP(Open), ENGINE_OP(TryAccelerate),
                  ENGINE_OP(DisplayPopUpInfo))

namespace {

using State = LootSlotController::LootSlotState;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void Feedback(void (VibrationManager::*haptic)()) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) (haptics->*haptic)();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
}

}  // namespace

void LootSlotController::Reflect(engine::FieldsBuilder<LootSlotController>& b) {
  b.Field("ID", &LootSlotController::ID)
      .Field("iconImage", &LootSlotController::iconImage)
      .Field("backgroundImage", &LootSlotController::backgroundImage)
      .Field("timerWidget", &LootSlotController::timerWidget)
      .Field("timer", &LootSlotController::timer)
      .Field("hardCurrencyPriceText", &LootSlotController::hardCurrencyPriceText)
      .Field("ButtonGemUnlock", &LootSlotController::ButtonGemUnlock)
      .Field("ButtonRewardUnlock", &LootSlotController::ButtonRewardUnlock)
      .Field("lockedText", &LootSlotController::lockedText)
      .Field("unlockButton", &LootSlotController::unlockButton)
      .Field("openButton", &LootSlotController::openButton)
      .Field("validationController", &LootSlotController::validationController);
}

// Gives an empty string for a value without a name. The name is written into the slot's record, so
// renaming a state in the name table changes what is stored.
std::string LootSlotController::StateName(LootSlotState value) {
  for (const auto& [name, s] : engine::EnumNames<LootSlotState>::Names())
    if (s == value) return name;
  return {};
}

void LootSlotController::OnStart() {
  lootBoxesManager = LootBoxesManager::instance;
}

// Compares addresses and does not use ID. With no manager, or for a slot outside its list, the -1
// makes OnStateChanged skip the record.
int LootSlotController::SlotIndex() const {
  const LootBoxesManager* manager = lootBoxesManager.get();
  if (!manager) return -1;
  for (size_t i = 0; i < manager->slots.size(); ++i)
    if (manager->slots[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The early return ends the recursion: OnStateChanged scans the siblings and may call SetState on
// them in turn. A slot starts in None, so its first change to Empty still runs the refresh.
void LootSlotController::SetState(LootSlotState value) {
  if (value == state) return;
  state = value;
  OnStateChanged();
}

void LootSlotController::InitSlot() {
  lootBoxesManager = LootBoxesManager::instance;
  if (state == State::Unlocking)
    if (LootBoxesManager* manager = lootBoxesManager.get())
      for (const auto& ref : manager->slots)
        if (LootSlotController* other = ref.get(); other && other != this && other->state == State::Unlockable)
          other->SetState(State::Locked);
  // The check runs eight times a second; the test keeps a second InitSlot from adding another
  // repeating call.
  if (!IsInvoking("CheckForTimer"))
    InvokeRepeating("CheckForTimer", kCheckPeriod, kCheckPeriod, [this] { CheckForTimer(); });
  isInitialized = true;
}

// The video button needs both the display request and a Small box; other sizes get the gem button
// alone.
void LootSlotController::ManageAcceleration(bool display) {
  SetShown(ButtonGemUnlock, display);
  const LootBoxController* box = lootBoxController.get();
  SetShown(ButtonRewardUnlock, display && box && box->size == LootBoxController::Size::Small);
}

void LootSlotController::OnStateChanged() {
  const LootBoxController* box = lootBoxController.get();
  const bool holds = state != State::Empty;
  SetShown(backgroundImage, holds);
  if (engine::TextBase* price = hardCurrencyPriceText.get()) price->object().SetActive(state == State::Unlocking);
  ManageAcceleration(state == State::Unlocking);
  if (engine::Image* icon = iconImage.get()) {
    icon->object().SetActive(holds);
    if (box && holds) icon->sprite = box->closedSprite;
  }
  SetShown(openButton, state == State::Unlocked);
  SetShown(unlockButton, state == State::Unlockable);
  SetShown(lockedText, state == State::Locked);
  SetShown(timerWidget, state == State::Unlocking);
  Timer* countdown = timer.get();
  if (state == State::Unlocking) {
    // A timer that is already active is left as it is, so its length is not set again. Otherwise
    // the length comes first, because InitNotificationData copies it. A VIP gets half: 7200
    // becomes 3600.
    if (countdown && !countdown->timerNext.timerActivate && box) {
      const VIPManager* vip = VIPManager::Instance.get();
      countdown->secondsToCompleteEvent = vip && vip->isVIP ? box->unlockingDuration / 2 : box->unlockingDuration;
      hasBeenAccelerated = false;
      countdown->StartChrono();
      if (box->size != LootBoxController::Size::FTUE) {
        InitNotificationData();
        if (NotificationManager* notes = NotificationManager::instance.get()) notes->SendNotification(*notifData);
      }
    }
  } else if (countdown) {
    countdown->StopChrono();
  }
  if (state == State::Empty) lootBoxController = nullptr;
  const int slot = SlotIndex();
  if (slot >= 0) {
    engine::SettingsStore& store = engine::SettingsStore::Current();
    const std::string key = LootBoxesManager::SlotKey(slot);
    // Read before it is overwritten, because its last four characters are carried into the new
    // record: an old record ending in 1234 gives the size name followed by _Locked_1234. A shorter
    // old record adds nothing.
    const std::string before = store.GetString(key);
    std::string record;
    if (state != State::Empty && box)
      record = LootBoxesManager::SizeName(box->size) + "_" + StateName(state) + "_" +
               (before.size() >= 4 ? before.substr(before.size() - 4) : std::string());
    store.SetString(key, record);
  }
  if (lootBoxesManager && !lootBoxesManager->slots.empty()) CheckForUnlockingBoxes();
}

// With no box counting down, Locked slots become Unlockable; with one counting down, Unlockable
// slots other than this one become Locked. For example, when this slot is Unlocking beside an
// Unlockable and an Empty one, the Unlockable one is locked and the Empty one stays.
void LootSlotController::CheckForUnlockingBoxes() {
  LootBoxesManager* manager = lootBoxesManager.get();
  if (!manager) return;
  int unlocking = 0;
  for (const auto& ref : manager->slots) {
    const LootSlotController* slot = ref.get();
    if (!slot) {
      // With a null entry the count would be incomplete, so nothing is changed and the whole scan
      // is tried again a quarter of a second later.
      Invoke("CheckForUnlockingBoxes", 0.25f, [this] { CheckForUnlockingBoxes(); });
      return;
    }
    unlocking += slot->state == State::Unlocking;
  }
  for (const auto& ref : manager->slots) {
    LootSlotController* slot = ref.get();
    if (unlocking == 0 && slot->state == State::Locked) slot->SetState(State::Unlockable);
    if (unlocking > 0 && slot != this && slot->state == State::Unlockable && slot->state != State::Unlocking)
      slot->SetState(State::Locked);
  }
}

void LootSlotController::CheckForTimer() {
  if (state != State::Unlocking) return;
  const Timer* countdown = timer.get();
  const double left = countdown ? countdown->timerNext.timeLeft.TotalSeconds() : 0.0;
  // With 1500 s left, 1500 / 600 = 2.5 is rounded up to 3 gems; exactly 600 s costs 1. Without a
  // timer, left is 0 and the box unlocks at this check.
  hardCurrencyPrice = static_cast<int>(std::ceil(static_cast<float>(left) / 600.0f));
  if (engine::TextBase* price = hardCurrencyPriceText.get()) price->text = std::to_string(hardCurrencyPrice);
  if (left > 0.0) return;
  if (LootBoxesManager* manager = lootBoxesManager.get())
    for (const auto& ref : manager->slots)
      if (LootSlotController* other = ref.get(); other && other != this && other->state == State::Locked)
        other->SetState(State::Unlockable);
  // This change settles the siblings: its scan no longer counts this slot as Unlocking and offers
  // those still Locked. In the loop above this slot still counted, so promoting a second sibling
  // locks the first again.
  SetState(State::Unlocked);
}

void LootSlotController::Unlock() {
  Feedback(&VibrationManager::VibrateLight);
  if (LootBoxesManager* manager = lootBoxesManager.get())
    for (const auto& ref : manager->slots)
      if (LootSlotController* other = ref.get(); other && other != this && other->state == State::Unlockable) {
        other->SetState(State::Locked);
        engine::Log::Info(other->object().name() + " - " + StateName(other->state));
      }
  // The scan after this change is what keeps the siblings Locked. Until a slot counts as
  // Unlocking, the scan started by a lock above turns Locked slots back to Unlockable.
  SetState(State::Unlocking);
}

void LootSlotController::Open() {
  Feedback(&VibrationManager::VibrateSuccess);
  // The box goes to the manager before the slot is emptied, because the change to Empty clears
  // lootBoxController.
  if (LootBoxesManager* manager = lootBoxesManager.get())
    if (LootBoxController* box = lootBoxController.get()) manager->ShowOpenLootBoxPopup(box, true);
  SetState(State::Empty);
}

void LootSlotController::TryAccelerate() {
  // A box already opened early waits for the next check to become Unlocked: a second press must not pay.
  if (state != State::Unlocking || hasBeenAccelerated) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (!wallet || wallet->totalHardCurrency < hardCurrencyPrice) {
    HintPanel::Instance()->Show(kNotEnoughGems);
    return;
  }
  const LootBoxController* box = lootBoxController.get();
  if (box && box->size == LootBoxController::Size::FTUE) {
    // The tutorial's box: paid at once, without the confirmation.
    const int price = hardCurrencyPrice;
    Accelerate();
    wallet->RemoveCurrency(price, CurrencyType::Hard, true);
    return;
  }
  PurchaseValidationController* confirmation =
      validationController ? validationController.get() : PurchaseValidationController::Instance.get();
  if (!confirmation) return engine::Log::Error("No gem confirmation in the scene: the box keeps counting down");
  // The confirmation may be answered much later, so the lambda holds a reference it can test
  // instead of a bare this.
  engine::Ref<LootSlotController> self(this);
  PurchaseValidationController::Request request;
  request.kind = PurchaseValidationController::Kind::ButtonSlot;
  request.requester = engine::Ref<engine::Component>(this);
  request.price = hardCurrencyPrice;
  // Charged only for a box that still counts down when the player confirms.
  request.confirm = [self] {
    LootSlotController* slot = self.get();
    if (!slot || slot->state != State::Unlocking || slot->hasBeenAccelerated) return false;
    slot->Accelerate();
    return true;
  };
  request.chargeHere = true;
  confirmation->OpenPopUp(std::move(request));
}

void LootSlotController::DisplayPopUpInfo(bool display) {
  if (LootBoxesManager* manager = lootBoxesManager.get()) manager->DisplayPopUP(display, lootBoxController.get());
}

// Leaves the state at Unlocking; CheckForTimer unlocks the box once no time is left. Only whole
// seconds are passed on: of 90.7 s, 90 are removed and 0.7 s remains. hasBeenAccelerated marks the
// box as paid during that gap.
void LootSlotController::Accelerate() {
  if (state != State::Unlocking) return;
  hasBeenAccelerated = true;
  if (Timer* countdown = timer.get())
    countdown->RemoveTimeDirectly(static_cast<int>(countdown->timerNext.timeLeft.TotalSeconds()));
  if (NotificationManager* notes = NotificationManager::instance.get(); notes && notifData)
    notes->CancelNotification(*notifData);
}

void LootSlotController::InitNotificationData() {
  notifData = std::make_shared<Notification_Data>();
  notifData->ID = "ID_LootBox_";
  notifData->Name = " 宝箱可以打开了！";
  notifData->Description = "快来回来打开你的宝箱！";
  // Copied from the timer, so the countdown's length must be set before this call; without a timer
  // it is 0.
  notifData->timer = timer ? timer->secondsToCompleteEvent : 0;
}

// A missing UI or panel counts as not ready, while a missing CallToActionManager does not block.
bool LootSlotController::IsReadyToStore() const {
  const CallToActionManager* ctas = CallToActionManager::Instance.get();
  if (ctas && ctas->GetCurrentCTA()) return false;
  const UIController* ui = UIController::Instance.get();
  const UIPanel* panel = ui ? ui->GetCurrentPanel() : nullptr;
  return panel && panel->PanelName == UIPanelName::TITLE_SCREEN;
}

void LootSlotController::PlaceInSlot() {
  if (isPlacingInSlot) return;
  engine::Image* icon = iconImage.get();
  UIController* ui = UIController::Instance.get();
  if (!icon || !ui || !ui->ScreenOffset) return;
  // Set only after the checks, so a call without an icon or screen can be repeated. The last scale
  // tween clears it after about 3.75 s: 0.25 + 0.5 to grow, then 1.0 + 2.0 to return to the slot.
  isPlacingInSlot = true;
  engine::Object& picture = icon->object();
  picture.SetParent(&ui->ScreenOffset->object(), false);
  picture.transform().SetLocalPosition(glm::vec3(0.0f));
  picture.transform().SetLocalScale(glm::vec3(0.0f));
  engine::Ref<LootSlotController> self(this);
  engine::Ref<engine::Object> moving(&picture);
  engine::DOScale(picture.transform(), 3.0f, 0.5f)
      .SetDelay(0.25f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, moving] {
        LootSlotController* slot = self.get();
        engine::Object* box = moving.get();
        if (!slot || !box) return;
        box->SetParent(&slot->object(), true);
        box->SetSiblingIndex(7);
        engine::DOLocalMove(box->transform(), glm::vec3(0.0f, 25.0f, 0.0f), 2.0f)
            .SetDelay(1.0f)
            .SetEase(engine::Ease::InOutCubic);
        engine::DOScale(box->transform(), 1.0f, 2.0f)
            .SetDelay(1.0f)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([self] {
              if (LootSlotController* done = self.get()) done->isPlacingInSlot = false;
            });
      });
}

}  // namespace game
