#include "squad/UIPanel_Hero.h"

#include <algorithm>

#include "combat/BulletController.h"
#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/Zq/CoreManager.h"
#include "squad/Button_HeroPanel_TAB.h"
#include "squad/Costume_Selector.h"
#include "squad/HeroMenuController.h"
#include "squad/Perks_UI_Script.h"
#include "squad/SkinScript_Hero.h"
#include "squad/SquadManager.h"
#include "ui/HintPanel.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Hero, UIPanel, "UIPanel_Hero")
ENGINE_OPERATIONS(UIPanel_Hero, ENGINE_OP(DisplayPerks), ENGINE_OP(DisplayOutfit), ENGINE_OP(TryLVLUpPerks),
                  ENGINE_OP(SetOutfit))
// The skin tiles this panel makes are pressed to wear their skin.
ENGINE_OPERATIONS(Costume_Selector, ENGINE_OP(SelectCostume))

void UIPanel_Hero::Reflect(engine::FieldsBuilder<UIPanel_Hero>& b) {
  b.Field("perksPanel", &UIPanel_Hero::perksPanel)
      .Field("buttonPerks", &UIPanel_Hero::buttonPerks)
      .Field("outfitPanel", &UIPanel_Hero::outfitPanel)
      .Field("buttonOutfits", &UIPanel_Hero::buttonOutfits)
      .Field("upgradeEffect", &UIPanel_Hero::upgradeEffect)
      .Field("textAttack", &UIPanel_Hero::textAttack)
      .Field("textLife", &UIPanel_Hero::textLife)
      .Field("listPerks", &UIPanel_Hero::listPerks)
      .Field("priceLVLUp", &UIPanel_Hero::priceLVLUp)
      .Field("bouttonBuyPerks", &UIPanel_Hero::bouttonBuyPerks)
      .Field("priceText", &UIPanel_Hero::priceText)
      .Field("parentSkins", &UIPanel_Hero::parentSkins)
      .Field("costume_Element", &UIPanel_Hero::costume_Element)
      .Field("parentView3D", &UIPanel_Hero::parentView3D);
}

namespace {

void Haptic() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
}

void OpenSound() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelOpenSound();
}

std::string Whole(float value) {
  return std::to_string(static_cast<int>(std::lround(value)));
}

}  // namespace

void UIPanel_Hero::SetBuyInteractable(bool interactable) {
  if (engine::Object* control = bouttonBuyPerks.get())
    if (auto* button = control->GetComponent<engine::Button>()) button->interactable = interactable;
}

void UIPanel_Hero::ShowInstantly() {
  SetBuyInteractable(true);
  if (!isInit) {
    heroM = HeroManager::instance.get();
    isInit = true;
  }
  DisplayPerks();
  perksDisplayed = true;
  InitPerks();
  if (HeroManager* hero = heroM.get()) InitSkins(hero->GetSkins());
  UIPanel::ShowInstantly();
}

void UIPanel_Hero::ReOpenAction() {
  Haptic();
  OpenSound();
  perksDisplayed = !perksDisplayed;
  if (perksDisplayed)
    DisplayPerks();
  else
    DisplayOutfit();
}

void UIPanel_Hero::ShowPages(bool perks) {
  if (engine::Object* page = perksPanel.get()) page->SetActive(perks);
  if (Button_HeroPanel_TAB* tab = buttonPerks.get()) tab->Activate(perks);
  if (engine::Object* page = outfitPanel.get()) page->SetActive(!perks);
  if (Button_HeroPanel_TAB* tab = buttonOutfits.get()) tab->Activate(!perks);
}

void UIPanel_Hero::DisplayPerks() {
  Haptic();
  OpenSound();
  ShowPages(true);
}

void UIPanel_Hero::DisplayOutfit() {
  Haptic();
  OpenSound();
  ShowPages(false);
}

int UIPanel_Hero::GetPricePerks() const {
  if (priceLVLUp.empty()) {
    engine::Log::Error("UIPanel_Hero: the perk price table is empty");
    return UIController::kNoPerkPrice;
  }
  int levels = 0;
  if (HeroManager* hero = HeroManager::instance.get())
    for (const auto& perk : hero->listPerks)
      if (perk) levels += perk->lvlPerks;
  const int last = static_cast<int>(priceLVLUp.size()) - 1;
  return priceLVLUp[static_cast<std::size_t>(std::clamp(levels, 0, last))];
}

void UIPanel_Hero::SetPricePerks() {
  const HeroManager* hero = HeroManager::instance.get();
  const bool available = hero && hero->PerksAvailable();
  if (engine::Object* control = bouttonBuyPerks.get()) control->SetActive(available);
  if (engine::TextBase* text = priceText.get(); text && available) text->text = std::to_string(GetPricePerks());
}

void UIPanel_Hero::SetStats() {
  const HeroManager* hero = HeroManager::instance.get();
  if (hero == nullptr) return;
  if (const PerksStats* life = hero->GetPerks(perksType::lifeMax))
    if (engine::TextBase* text = textLife.get()) text->text = Whole(life->GetValue());
  const SquadManager* squad = SquadManager::Instance.get();
  const SquaddieCard* rifle = squad ? squad->GetCard(UnitType::Rifle) : nullptr;
  const UnitStats* stats = rifle ? rifle->unitStats.get() : nullptr;
  const BulletController* bullet = stats ? stats->bulletPrefab.get() : nullptr;
  const PerksStats* damagePerk = hero->GetPerks(perksType::Damage);
  if (bullet && damagePerk)
    if (engine::TextBase* text = textAttack.get())
      text->text = Whole(bullet->bulletDamage + bullet->bulletDamageInflation * damagePerk->lvlPerks);
}

void UIPanel_Hero::InitPerks() {
  SetPricePerks();
  SetStats();
  for (const auto& ref : listPerks)
    if (Perks_UI_Script* tile = ref.get()) tile->InitPerks();
}

void UIPanel_Hero::TryLVLUpPerks() {
  listPerksCanBy.clear();
  for (const auto& ref : listPerks)
    if (Perks_UI_Script* tile = ref.get(); tile && tile->CanBeUpgrade()) listPerksCanBy.emplace_back(tile);
  getPrice = GetPricePerks();
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr || wallet->totalCurrency < getPrice) {
    HintPanel::Instance()->Show("金币不足");
    return;
  }
  if (listPerksCanBy.empty()) return;
  SetBuyInteractable(false);
  Haptic();
  for (const auto& tile : listPerksCanBy) tile->Unfocus();
  if (listPerksCanBy.size() >= 2) {
    StartRoutine(Roulette());
  } else {
    listPerksCanBy.front()->LevelUP();
    SetStats();
    if (CurrencyManager* w = CurrencyManager::Instance.get()) w->RemoveCurrency(getPrice, CurrencyType::Soft, true);
    SetBuyInteractable(true);
  }
  SetPricePerks();
}

engine::Routine UIPanel_Hero::Roulette() {
  if (UIController* ui = UIController::Instance.get()) ui->DisplayBlocKRaycast(true);
  rouletteIndex_ = 0;
  upgradeTween = engine::Tweens::ToInt([this] { return rouletteIndex_; }, [this](int v) { rouletteIndex_ = v; },
                                       kRouletteSteps, kRouletteDuration)
                     .SetEase(engine::Ease::OutQuart)
                     .SetTarget(engine::TweenTarget(this));
  int lastSeen = 0;
  bool jumping = false;
  const int count = static_cast<int>(listPerksCanBy.size());
  highlighted_ = nullptr;
  Perks_UI_Script* previous = nullptr;
  while (upgradeTween.IsActive()) {
    if (rouletteIndex_ != lastSeen) {
      if (Perks_UI_Script* tile = highlighted_.get()) tile->Unfocus();
      highlighted_ = nullptr;
      lastSeen = rouletteIndex_;
      jumping = true;
    }
    if (jumping) {
      // Never twice in a row on one tile: a draw that repeats the last one waits for the next frame.
      Perks_UI_Script* draw = listPerksCanBy[static_cast<std::size_t>(engine::Random::Range(0, count))].get();
      if (draw && draw != previous) {
        jumping = false;
        highlighted_ = draw;
        previous = draw;
        draw->transform().SetLocalScale(glm::vec3(1.0f));
        Haptic();
        engine::DOPunchScale(draw->transform(), glm::vec3(0.1f), 0.2f, 2, 0.5f);
        draw->Focus();
      }
    }
    co_await engine::NextFrame{};
  }
  if (Perks_UI_Script* tile = highlighted_.get()) tile->Unfocus();
  highlighted_ = nullptr;
  Perks_UI_Script* raised = listPerksCanBy[static_cast<std::size_t>(engine::Random::Range(0, count))].get();
  if (raised) {
    raised->Focus();
    LevelUPPerks(*raised);
  }
  if (HeroMenuController* menuHero = engine::FindObjectOfType<HeroMenuController>()) menuHero->PlayUpgradeAnimation();
  if (engine::ParticleSystem* effect = upgradeEffect.get()) effect->Play();
  AchievementsManager::Report("UNITS_UPGRADED_ALLTIME", 1);
  AchievementsManager::Report("HERO_UPGRADED_DAILY", 1);
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->RemoveCurrency(getPrice, CurrencyType::Soft, true);
  SetPricePerks();
  SetStats();
  if (UIController* ui = UIController::Instance.get()) ui->DisplayBlocKRaycast(false);
  engine::Log::Info("升级完成");
  if (Zq::CoreManager::Instance()->GetChannel() == "oppo")
    RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::choose_level);
  SetBuyInteractable(true);
}

void UIPanel_Hero::LevelUPPerks(Perks_UI_Script& perksUI) {
  perksUI.LevelUP();
}

void UIPanel_Hero::InitSkins(const HeroManager::SkinsDictionary& dicoSkin) {
  if (engine::Object* parent = parentSkins.get())
    for (engine::Object* child : parent->children()) engine::Destroy(child);
  listCostumeUI.clear();
  const Costume_Selector* element = costume_Element.get();
  engine::Object* parent = parentSkins.get();
  if (element == nullptr || parent == nullptr) return;
  for (const auto& [kind, ref] : dicoSkin) {
    SkinScript_Hero* skin = ref.get();
    if (skin == nullptr || !skin->ownIt) continue;
    engine::Object* made = engine::Instantiate(element->object(), parent);
    made->SetActive(true);
    auto* tile = made->GetComponent<Costume_Selector>();
    if (tile == nullptr) continue;
    if (tile->InitCard(this, skin)) {
      currentCostume = tile;
      SetModel3DView(skin);
    }
    listCostumeUI.emplace_back(tile);
  }
}

void UIPanel_Hero::SetNewCurrent(Costume_Selector* UICostume) {
  for (const auto& ref : listCostumeUI)
    if (Costume_Selector* tile = ref.get()) tile->UnSelect();
  currentCostume = UICostume;
  if (!UICostume) return;
  UICostume->SetOutfit();
  SetModel3DView(UICostume->skinCard.get());
}

void UIPanel_Hero::SetModel3DView(const SkinScript_Hero* modelSkin) {
  engine::Object* view = parentView3D.get();
  if (!view || !modelSkin) return;
  for (engine::Object* child : view->children()) engine::Destroy(child);
  engine::Object* shown = engine::Instantiate(modelSkin->object(), view);
  shown->transform().SetLocalPosition(glm::vec3(0.0f));
  shown->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (SkinScript_Hero* skin = shown->GetComponent<SkinScript_Hero>())
    if (engine::Animator* animator = skin->anim.get()) animator->SetBool("Menu", true);
}

void UIPanel_Hero::SetOutfit() {
  for (const auto& ref : listCostumeUI)
    if (Costume_Selector* tile = ref.get()) tile->SetOutfit();
}

}  // namespace game
