#include "economy/BlisterManager.h"

#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "economy/LootBoxesManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"

namespace game {

ENGINE_REGISTER(BlisterManager, PackOpeningShow, "BlisterManager")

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
  if (BlisterManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  PackOpeningShow::OnCreate();
  for (const TypeBlisterUnboxing& entry : BlisterUI)
    if (!dicoBlisterUI.emplace(entry.type, entry.animationEvent).second)
      engine::Log::Error("Already a blisterUI with key : " + TypeName(entry.type));
}

void BlisterManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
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
  blister->DrawContent();
  blisterUnboxing = blister;
  StartShow();
  currentModel = GetlootBoxUI(blister->rarity);
  LootboxAnimationEvents* model = currentModel.get();
  if (model) model->object().SetActive(true);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (model) model->PlayAnimation_Arrive();
  if (engine::Object* hint = holdToOpen.get()) hint->SetActive(true);
  timeTearing = 0.0f;
  if (engine::AudioSource* source = audioSource.get()) source->clip = openSound;
  isReadyToBeOpen = true;
}

void BlisterManager::Tear() {
  if (!CanTear()) return;
  LootboxAnimationEvents* model = currentModel.get();
  engine::Animator* animator = model ? model->m_Animator.get() : nullptr;
  engine::AudioSource* source = audioSource.get();
  auto playAt = [&](float at) {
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
  timeTearing += engine::Time::deltaTime() * 0.5f;
  if (timeTearing < kTornAt) return;
  if (engine::Object* hint = holdToOpen.get()) hint->SetActive(false);
  playAt(timeTearing);
  isUnboxing = true;
  StartRoutine(Unboxing());
}

void BlisterManager::StopTearing() {
  if (!CanTear()) return;
  LootboxAnimationEvents* model = currentModel.get();
  if (engine::Animator* animator = model ? model->m_Animator.get() : nullptr) animator->speed = 0.0f;
  if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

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

std::vector<LootboxAnimationEvents*> BlisterManager::AllModels() const {
  std::vector<LootboxAnimationEvents*> models;
  for (const auto& [type, model] : dicoBlisterUI) models.push_back(model.get());
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get())
    for (const auto& [size, model] : boxes->dicoLootBoxUI) models.push_back(model.get());
  return models;
}

}  // namespace game
