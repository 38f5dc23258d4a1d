/*
 * Keeps one manager alive across scenes, links it to the slots and widgets a scene brings, and
 * runs the opening of a pack. ShowOpenBlisterPopup draws the content and arms the tear, repeated
 * Tear calls advance one shared time for animation and sound, and at the threshold the unboxing
 * routine starts. The protected overrides supply cards and currency from blisterUnboxing, which is
 * why it is set before the show begins.
 */
#include "economy/BlisterManager.h"

#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "economy/BlisterSlot.h"
#include "economy/BlistersPanel_Infos.h"
#include "economy/OpenBlisterButton.h"
#include "economy/LootBoxesManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/PersistentCall.h"
#include "shop/CallToActionManager.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(BlisterManager, PackOpeningShow, "BlisterManager")
ENGINE_OPERATIONS(BlisterManager, ENGINE_OP(SetSlotsVisibility))

void BlisterManager::Reflect(engine::FieldsBuilder<BlisterManager>& b) {
  b.Field("commonBlister", &BlisterManager::commonBlister)
      .Field("epicBlister", &BlisterManager::epicBlister)
      .Field("legendaryBlister", &BlisterManager::legendaryBlister)
      .Field("BlisterUI", &BlisterManager::BlisterUI)
      .Field("holdToOpen", &BlisterManager::holdToOpen);
}

void BlisterManager::TypeBlisterUnboxing::Reflect(engine::FieldsBuilder<TypeBlisterUnboxing>& b) {
  b.Field("type", &TypeBlisterUnboxing::type).Field("animationEvent", &TypeBlisterUnboxing::animationEvent);
}

namespace {

std::string TypeName(Blister::Type type) {
  for (const auto& [name, value] : engine::EnumNames<Blister::Type>::Names())
    if (value == type) return name;
  return {};
}

}  // namespace

void BlisterManager::OnCreate() {
  // A duplicate leaves before the base setup, the model map and the scene subscription, so it does
  // not react to scene loads. An instance already being destroyed does not count and is replaced.
  if (BlisterManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  PackOpeningShow::OnCreate();
  // The map keeps the first entry of a type; a second one is only logged.
  for (const TypeBlisterUnboxing& entry : BlisterUI)
    if (!dicoBlisterUI.emplace(entry.type, entry.animationEvent).second)
      engine::Log::Error("Already a blisterUI with key : " + TypeName(entry.type));
  sceneLoaded_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene&) { Initialize(); }, this);
}

void BlisterManager::OnStart() {
  if (Instance.get() == this) Initialize();
}

void BlisterManager::OnDestroy() {
  // Without the check, a duplicate's removal would clear the reference to the living manager.
  if (Instance.get() == this) Instance = nullptr;
}

// Can run many times: at start, after a scene load and when an unrestored slot starts. References
// are only overwritten by what is found.
void BlisterManager::Initialize() {
  for (OpenBlisterButton* widget : engine::FindObjectsOfType<OpenBlisterButton>()) {
    if (widget->type == Blister::Type::Common) commonSlotsWidget = widget;
    if (widget->type == Blister::Type::Legendary) VIPSlotsWidget = widget;
  }
  for (BlisterSlot* slot : engine::FindObjectsOfType<BlisterSlot>()) {
    if (slot->index == "A") commonSlotA = slot;
    if (slot->index == "B") commonSlotB = slot;
    if (slot->index == BlisterSlot::kVIPIndex) VIPSlot = slot;
  }
  for (const engine::Ref<BlisterSlot>* ref : {&commonSlotA, &commonSlotB, &VIPSlot}) {
    BlisterSlot* slot = ref->get();
    // A slot already restored is skipped, since InitSlot would replay its saved record over the
    // current state.
    if (slot == nullptr || slot->isInitialized) continue;
    // The pack has to be in place first: InitSlot saves its rarity and takes the waiting time from
    // it, and with no pack it would use Common and 0 seconds.
    if (!slot->blister) slot->blister = FindBlister(slot->blisterType);
    slot->InitSlot();
  }
}

void BlisterManager::OnCommonSlotsClicked() {
  using State = BlisterSlot::BlisterSlotState;
  BlisterSlot* a = commonSlotA.get();
  BlisterSlot* b = commonSlotB.get();
  if (a && a->State() == State::Unlocked)
    a->Open();
  else if (b && b->State() == State::Unlocked)
    b->Open();
}

void BlisterManager::OnVIPSlotClicked() {
  const VIPManager* vip = VIPManager::Instance.get();
  // A missing VIPManager counts as not VIP.
  if (!vip || !vip->isVIP) {
    if (CallToActionManager* offers = CallToActionManager::Instance.get()) offers->ShowCallToActionVIP();
    return;
  }
  if (BlisterSlot* slot = VIPSlot.get(); slot && slot->State() == BlisterSlot::BlisterSlotState::Unlocked) slot->Open();
}

void BlisterManager::SetSlotsVisibility(bool visible) {
  for (const engine::Ref<OpenBlisterButton>* ref : {&commonSlotsWidget, &VIPSlotsWidget})
    if (OpenBlisterButton* widget = ref->get()) widget->object().SetActive(visible);
}

void BlisterManager::AddBlister(BlisterSlot& slot, Blister* pack, int stateToGive) {
  // The integer is checked before the cast, so a bad value leaves both the slot's pack and its
  // state untouched.
  if (stateToGive < 0 || stateToGive > static_cast<int>(BlisterSlot::BlisterSlotState::Unlocked))
    return engine::Log::Error("No card-pack slot state " + std::to_string(stateToGive));
  // Pack before state, because SetState at once saves the rarity and sets up timer and icon from
  // the pack.
  slot.blister = pack;
  slot.SetState(static_cast<BlisterSlot::BlisterSlotState>(stateToGive));
}

void BlisterManager::DisplayPopUP(bool display, Blister* pack) {
  BlistersPanel_Infos* panel = engine::FindObjectOfType<BlistersPanel_Infos>(true);
  if (panel == nullptr) return;
  panel->Display(display);
  if (display && pack) panel->InitPopUP(*pack);
}

Blister* BlisterManager::FindBlister(Blister::Type type) const {
  switch (type) {
    case Blister::Type::Legendary:
      return legendaryBlister.get();
    case Blister::Type::Epic:
      return epicBlister.get();
    default:
      return commonBlister.get();
  }
}

LootboxAnimationEvents* BlisterManager::GetlootBoxUI(Blister::Type type) const {
  auto found = dicoBlisterUI.find(type);
  if (found == dicoBlisterUI.end()) {
    engine::Log::Error("No key : " + TypeName(type));
    return nullptr;
  }
  return found->second.get();
}

void BlisterManager::ShowOpenBlisterPopup(Blister* blister) {
  if (!blister) return;
  if (engine::Object* floor = ground.get()) floor->SetActive(false);
  PrepareOpening();
  // The definition is shared, so this draw overwrites the cards and amounts of the last opening of
  // that kind.
  blister->DrawContent();
  blisterUnboxing = blister;
  StartShow();
  // A kind with no model gives null; the tear is then armed without an animation.
  currentModel = GetlootBoxUI(blister->rarity);
  LootboxAnimationEvents* model = currentModel.get();
  if (model) model->object().SetActive(true);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (model) model->PlayAnimation_Arrive();
  if (engine::Object* hint = holdToOpen.get()) hint->SetActive(true);
  timeTearing = 0.0f;
  if (engine::AudioSource* source = audioSource.get()) source->clip = openSound;
  // Set last: from here CanTear may pass, and Tear finds the model, the clip and a time of zero
  // ready.
  isReadyToBeOpen = true;
}

void BlisterManager::Tear() {
  if (!CanTear()) return;
  LootboxAnimationEvents* model = currentModel.get();
  engine::Animator* animator = model ? model->m_Animator.get() : nullptr;
  engine::AudioSource* source = audioSource.get();
  auto playAt = [&](float at) {
    // Speed is set back to 1 because StopTearing leaves it at 0.
    if (animator) {
      animator->speed = 1.0f;
      animator->Play("Open", -1, at);
    }
    if (source) {
      source->SetTime(at);
      if (!source->isPlaying()) source->Play();
    }
  };
  playAt(timeTearing);
  // Held time counts at half speed: kTornAt of 0.375 is reached after 0.75 seconds of holding, in
  // one hold or several, since StopTearing keeps timeTearing.
  timeTearing += engine::Time::deltaTime() * 0.5f;
  if (timeTearing < kTornAt) return;
  if (engine::Object* hint = holdToOpen.get()) hint->SetActive(false);
  playAt(timeTearing);
  // Raised before the routine starts, so CanTear fails from now on and a finger still held cannot
  // start a second routine.
  isUnboxing = true;
  StartRoutine(Unboxing());
}

void BlisterManager::StopTearing() {
  if (!CanTear()) return;
  LootboxAnimationEvents* model = currentModel.get();
  if (engine::Animator* animator = model ? model->m_Animator.get() : nullptr) animator->speed = 0.0f;
  if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

// Returns a reference, so callers work on the pack's own list; the static list stands in when no
// pack is being opened.
CardList& BlisterManager::Cards() {
  static CardList none;
  return blisterUnboxing ? blisterUnboxing->cards : none;
}

int BlisterManager::SoftCurrency() const {
  return blisterUnboxing ? blisterUnboxing->softCurrency : 0;
}

int BlisterManager::HardCurrency() const {
  return blisterUnboxing ? blisterUnboxing->hardCurrency : 0;
}

void BlisterManager::ReportOpened() {
  AchievementsManager::Report("BLISTERS_OPENED", 1);
  AchievementsManager::Report("BLISTERS_OPENED_ALLTIME", 1);
}

// Includes the loot boxes' models as well, and entries can be null where a reference is unset.
std::vector<LootboxAnimationEvents*> BlisterManager::AllModels() const {
  std::vector<LootboxAnimationEvents*> models;
  for (const auto& [type, model] : dicoBlisterUI) models.push_back(model.get());
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get())
    for (const auto& [size, model] : boxes->dicoLootBoxUI) models.push_back(model.get());
  return models;
}

}  // namespace game
