/*
 * Draws one unit's card and carries out its upgrades. The level and experience live in the player
 * preferences under keys made from the unit's title, and lvl and exp are copies that
 * UpdateCardInfos reloads each frame while the card has stats. A change must therefore reach the
 * preferences as well, or the next frame undoes it. A tap opens the squad panel's pop-up card, and
 * an upgrade pays, stores the new values and then plays an animation, during which isUpgrading
 * holds back the new figures. AddExp brings in new copies and can send card images flying to a
 * tab.
 */
#include "squad/SquaddieCard.h"

#include <algorithm>
#include <cctype>

#include "combat/BulletController.h"
#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Slider.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/TJ.h"
#include "publisher/Zq/CoreManager.h"
#include "squad/UIPanel_Squad.h"
#include "ui/HintPanel.h"
#include "ui/TabController.h"
#include "ui/TabsManager.h"
#include "ui/TranslationManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(SquaddieCard, Card, "SquaddieCard")
ENGINE_REGISTER(UnitsUpgradeTable, engine::Asset, "UnitsUpgradeTable")
ENGINE_OPERATIONS(SquaddieCard, ENGINE_OP(OpenPopUp), ENGINE_OP(OnUpgradeButtonClicked))

void UnitsUpgradeTable::Reflect(engine::FieldsBuilder<UnitsUpgradeTable>& b) {
  b.Field("expThresholds", &UnitsUpgradeTable::expThresholds)
      .Field("priceThresholds", &UnitsUpgradeTable::priceThresholds);
}

void SquaddieCard::Reflect(engine::FieldsBuilder<SquaddieCard>& b) {
  b.Field("typeUnit", &SquaddieCard::typeUnit)
      .Field("unitsUpgradeTable", &SquaddieCard::unitsUpgradeTable)
      .Field("unitStats", &SquaddieCard::unitStats)
      .Field("level", &SquaddieCard::level)
      .Field("experience", &SquaddieCard::experience)
      .Field("expSlider", &SquaddieCard::expSlider)
      .Field("upgradePrice", &SquaddieCard::upgradePrice)
      .Field("upgradeButton", &SquaddieCard::upgradeButton)
      .Field("lockedFilter", &SquaddieCard::lockedFilter)
      .Field("selectedFilter", &SquaddieCard::selectedFilter)
      .Field("flyingCopy", &SquaddieCard::flyingCopy)
      .Field("normalColor", &SquaddieCard::normalColor)
      .Field("upgradableColor", &SquaddieCard::upgradableColor)
      .Field("upgradeIcon", &SquaddieCard::upgradeIcon)
      .Field("lerpExperience", &SquaddieCard::lerpExperience)
      .Field("damage", &SquaddieCard::damage)
      .Field("damageInflation", &SquaddieCard::damageInflation)
      .Field("fireRate", &SquaddieCard::fireRate)
      .Field("fireRateInflation", &SquaddieCard::fireRateInflation)
      .Field("rarityText", &SquaddieCard::rarityText)
      .Field("unlockPrice", &SquaddieCard::unlockPrice)
      .Field("loadingIcon", &SquaddieCard::loadingIcon)
      .Field("ps_upgrade", &SquaddieCard::ps_upgrade)
      .Field("ps_upgrade_card", &SquaddieCard::ps_upgrade_card)
      .Field("ps_upgrade_card_big", &SquaddieCard::ps_upgrade_card_big)
      .Field("upgradeFlash", &SquaddieCard::upgradeFlash);
}

namespace {

const std::string& Title(const SquaddieCard& card) {
  // The function returns a reference, so the empty text must outlive the call.
  static const std::string empty;
  const UnitStats* stats = card.unitStats.get();
  return stats ? stats->title : empty;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

// Switches the whole object that carries the component. For a Ref to an Object the plain overload
// above is chosen instead.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown) {
  if (C* c = component.get()) c->object().SetActive(shown);
}

void SetText(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (engine::TextBase* t = text.get()) t->text = value;
}

void SetTextEnabled(const engine::Ref<engine::TextBase>& text, bool enabled) {
  if (engine::TextBase* t = text.get()) t->SetEnabled(enabled);
}

// Every "*" of a translated template replaced by a number.
std::string Fill(std::string pattern, int value) {
  const std::string number = std::to_string(value);
  // The search resumes behind the inserted digits. "LVL *" with 3 becomes "LVL 3".
  for (std::size_t at = pattern.find('*'); at != std::string::npos; at = pattern.find('*', at + number.size()))
    pattern.replace(at, 1, number);
  return pattern;
}

// The template is translated with its star still in place and the number goes in afterwards, so
// one translation serves every number.
void WriteFilled(const engine::Ref<engine::TextBase>& text, const std::string& englishTemplate, int value) {
  if (engine::TextBase* t = text.get()) t->text = Fill(WriteTranslated(*t, englishTemplate), value);
}

void WriteTranslatedIfAny(const engine::Ref<engine::TextBase>& text, const std::string& english) {
  if (engine::TextBase* t = text.get()) WriteTranslated(*t, english);
}

// The grade's enumerator name in capitals ("EPIC").
std::string GradeText(rareteCard grade) {
  std::string out;
  for (const auto& [text, value] : engine::EnumNames<rareteCard>::Names())
    if (value == grade) out = text;
  // toupper is undefined for negative values, hence the cast to unsigned char first. A grade
  // without a name gives an empty text.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Short decimal text: "2", "2.5", "0.25".
std::string Decimal(float value) {
  // to_string writes six decimals: 2.5 gives "2.500000" and is cut to "2.5", while 10 gives
  // "10.000000", then "10." and finally "10". The dot keeps the zeros of the whole part from being
  // cut.
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Without a wallet the player counts as having nothing, so a step with a price above 0 is not
// affordable.
int Gold() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  return wallet ? wallet->totalCurrency : 0;
}

int Gems() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  return wallet ? wallet->totalHardCurrency : 0;
}

void Toast(const char* message) {
  HintPanel::Instance()->Show(message);
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* p = effect.get()) p->Play();
}

void StopEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* p = effect.get()) p->Stop();
}

constexpr float kLockedFarAlpha = 0.75f;   // a card of a world not reached yet
constexpr float kLockedNearAlpha = 0.5f;   // a card the player may meet in the worlds reached
constexpr int kUpgradeFontSize = 45;
constexpr float kUpgradeLineSpacing = 0.8f;

}  // namespace

std::string SquaddieCard::LevelKey() const {
  return Title(*this) + "Level";
}

std::string SquaddieCard::ExperienceKey() const {
  return Title(*this) + "Experience";
}

int SquaddieCard::GetEXP() const {
  const std::string& title = Title(*this);
  // The three starter units count as owned while no experience is stored for them. Once a value is
  // stored, even 0, it replaces this default.
  int starter = (title == "RIFLE" || title == "SHOTGUN" || title == "GRENADE") ? 1 : 0;
  return ZqPlayerPrefs::GetInt(ExperienceKey(), starter);
}

int SquaddieCard::GetLevel() const {
  return ZqPlayerPrefs::GetInt(LevelKey(), 0);
}

// Sets the copy in memory and the stored value together, since UpdateCardInfos would otherwise
// bring the old one back.
void SquaddieCard::SetExp(int value) {
  exp = value;
  ZqPlayerPrefs::SetInt(ExperienceKey(), value);
}

void SquaddieCard::SetLevel(int newLevel) {
  lvl = newLevel;
  ZqPlayerPrefs::SetInt(LevelKey(), newLevel);
}

// Each threshold is the cost of one step, so their number is the top level: with ten entries,
// levels 0 to 9 can rise and 10 is the end. Without a table it is 0 and the card is drawn as
// finished.
int SquaddieCard::MaxLevel() const {
  const UnitsUpgradeTable* table = unitsUpgradeTable.get();
  return table ? static_cast<int>(table->expThresholds.size()) : 0;
}

// The experience needed to leave the current level. It is 0 at the top level, where any experience
// would seem enough, so callers compare lvl with MaxLevel first.
int SquaddieCard::Threshold() const {
  const UnitsUpgradeTable* table = unitsUpgradeTable.get();
  if (!table || lvl < 0 || lvl >= static_cast<int>(table->expThresholds.size())) return 0;
  return table->expThresholds[static_cast<std::size_t>(lvl)];
}

// Gold for the same step, read from its own list. A level beyond that list's end costs 0.
int SquaddieCard::Price() const {
  const UnitsUpgradeTable* table = unitsUpgradeTable.get();
  if (!table || lvl < 0 || lvl >= static_cast<int>(table->priceThresholds.size())) return 0;
  return table->priceThresholds[static_cast<std::size_t>(lvl)];
}

// Unlike Threshold, this reloads the level and stays on the last entry at the top: with thresholds
// 2, 4 and 10, level 3 gives 10, not 0.
int SquaddieCard::GetMaxEXP() {
  lvl = GetLevel();
  const UnitsUpgradeTable* table = unitsUpgradeTable.get();
  if (!table || table->expThresholds.empty()) return 999;
  const int last = static_cast<int>(table->expThresholds.size()) - 1;
  return table->expThresholds[static_cast<std::size_t>(std::clamp(lvl, 0, last))];
}

void SquaddieCard::OnStart() {
  // OpenPopUp and Upgrade use this panel, and both skip their panel steps when there is none.
  squadUI = UIPanel_Squad::OfScene();
}

void SquaddieCard::OnEnable() {
  engine::Object* parent = object().parent();
  // A card without a parent has no label to hide and nothing to report.
  if (parent == nullptr) return;
  if (engine::Object* label = parent->FindChild("Text"); label && label != &object()) label->SetActive(false);
  // The opened-pack screen reports every card it shows, once the card has had time to draw itself.
  engine::Tweens::DelayedCall(
      1.0f,
      [self = engine::Ref<SquaddieCard>(this)] {
        // The card may have been destroyed or moved during the wait, so the card and its parent
        // are looked up again.
        SquaddieCard* card = self.get();
        const engine::Object* holder = card ? card->object().parent() : nullptr;
        if (holder && holder->name() == kLootBoxParent) TJ::Self_cards(card->name, card->levelCard);
      },
      true);
}

void SquaddieCard::OnUpdate() {
  // ClearCardInfos removes the stats, which also stops this redraw and keeps an emptied card
  // empty.
  if (unitStats) UpdateCardInfos();
}

// The bar's fill and the icon share one colour, and either may be missing.
void SquaddieCard::SetUpgradeColor(const glm::vec4& color) {
  if (expSlider)
    if (engine::RectTransform* fill = expSlider->fillRect.get())
      if (auto* image = fill->object().GetComponent<engine::Image>()) image->color = color;
  if (engine::Image* icon = upgradeIcon.get()) icon->color = color;
}

void SquaddieCard::StopIconPulse() {
  if (iconTween.IsActive()) iconTween.Kill();
  // A killed pulse leaves the icon at whatever size it had reached, so the size is set back to 1.
  if (engine::Image* icon = upgradeIcon.get()) icon->transform().SetLocalScale(glm::vec3(1.0f));
}

// Reloads the stored values, then redraws the card from them. The level comes first because
// MaxLevel, Threshold and Price all depend on lvl. A card without stats still gets its values
// loaded but keeps its look.
void SquaddieCard::UpdateCardInfos() {
  lvl = GetLevel();
  SetShown(expSlider, true);
  exp = GetEXP();
  if (!unitStats) return;

  // A premium card has no lock filter: its price text tells owned from unowned, and any experience
  // other than 0 means owned.
  if (cardRarete == rareteCard::Premium) {
    SetShown(lockedFilter, false);
    SetText(level, "MAX");
    SetText(unlockPrice, exp != 0 ? kPremiumOwned : kPremiumPrice);
    SetShown(unlockPrice, true);
    SetShown(loadingIcon, false);
  } else if (lvl != 0 || exp != 0 || isPopUpCard) {
    // Any level or experience unlocks the card, so one whose copies were all spent on levels stays
    // open. A pop-up card is never drawn as locked.
    SetShown(lockedFilter, false);
    SetText(level, "LVL *");
  } else {
    SetShown(lockedFilter, true);
    if (engine::Object* filter = lockedFilter.get())
      if (auto* image = filter->GetComponent<engine::Image>()) {
        // With world 2 reached, a unit of world 3 gets the darker filter at 0.75, and a unit of
        // world 2 or earlier gets 0.5.
        const bool later = LevelManager::GetPlayerPrefCurrentTheme() < unitStats->worldUnlocked;
        image->color = glm::vec4(0.0f, 0.0f, 0.0f, later ? kLockedFarAlpha : kLockedNearAlpha);
      }
    SetText(level, "LOCKED");
  }
  // The English text just written serves as the template, so this must come after the branches
  // above. Levels are stored from 0 and shown from 1; "MAX" and "LOCKED" have no star and are only
  // translated.
  if (engine::TextBase* t = level.get()) WriteFilled(level, t->text, lvl + 1);
  name = unitStats->title;

  if (lvl < MaxLevel())
    DrawProgress(Threshold(), Price());
  else
    DrawMaxLevel();

  if (engine::Image* image = previewImage.get()) image->sprite = previewSprite;
  if (engine::Image* image = previewBackgroundImage.get()) image->sprite = previewBackgroundSprite;

  // Upgrade raises lvl at once, but the damage and fire rate figures wait here until the animation
  // clears isUpgrading.
  if (isPopUpCard && !isUpgrading) DrawDetails();
}

void SquaddieCard::DrawProgress(int threshold, int price) {
  SetText(experience, std::to_string(exp) + "/" + std::to_string(threshold));
  levelCard = std::to_string(threshold);
  if (engine::Slider* bar = expSlider.get()) {
    // 3 of 4 copies fill 0.75 of the bar and 5 of 4 fill it whole. A threshold of 0 shows a full
    // bar and avoids the division.
    const float target = threshold > 0 ? std::clamp(static_cast<float>(exp) / threshold, 0.0f, 1.0f) : 1.0f;
    if (lerpExperience) {
      const float v = bar->value();
      // Closes part of the gap each frame: at 0.1 seconds per frame, a fifth of it. The limit of 1
      // stops a frame longer than half a second from overshooting.
      bar->SetValue(v + (target - v) * std::min(1.0f, 2.0f * engine::Time::deltaTime()));
    } else {
      bar->SetValue(target);
    }
  }
  const bool enough = exp >= threshold;
  // The pop-up offers its button as soon as there are enough copies, even without the gold;
  // OnUpgradeButtonClicked then answers with a toast. A card in the list also needs the gold.
  if (isPopUpCard) {
    if (engine::TextBase* rarity = rarityText.get()) rarity->text = GradeText(cardRarete);
    SetShown(upgradeButton, enough && !isUpgrading);
    SetUpgradeColor(enough ? upgradableColor : normalColor);
  } else if (!enough) {
    StopIconPulse();
    SetShown(upgradeButton, false);
    SetUpgradeColor(normalColor);
  } else {
    // This code runs every frame, so a new pulse starts only when none is active; otherwise
    // endless tweens would pile up.
    if (!iconTween.IsActive())
      if (engine::Image* icon = upgradeIcon.get())
        iconTween = engine::DOScale(icon->transform(), 1.1f, 0.6f)
                        .SetEase(engine::Ease::InOutCirc)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    // The control stands only while the player can pay for the step.
    const bool affordable = Gold() >= price;
    SetShown(upgradeButton, affordable);
    if (engine::Button* button = upgradeButton.get(); button && affordable) button->interactable = true;
    if (engine::TextBase* text = upgradePrice.get(); text && affordable) text->color = glm::vec4(1.0f);
    SetUpgradeColor(upgradableColor);
  }
  if (engine::TextBase* text = upgradePrice.get()) {
    WriteFilled(upgradePrice, "<size=34>UPGRADE</size> *", price);
    text->fontSize = kUpgradeFontSize;
    text->lineSpacing = kUpgradeLineSpacing;
  }
}

// Here no step is left, so there is no threshold or price to show. The "MAX" in levelCard is also
// what OnEnable reports for such a card.
void SquaddieCard::DrawMaxLevel() {
  SetText(experience, "MAX");
  levelCard = "MAX";
  if (engine::Slider* bar = expSlider.get()) bar->SetValue(bar->maxValue);
  SetShown(upgradeButton, false);
  if (engine::Button* button = upgradeButton.get()) button->interactable = false;
  StopIconPulse();
  SetUpgradeColor(normalColor);
}

// Reads unitStats without a test, so it may only be called once the stats are known to exist, as
// UpdateCardInfos does.
void SquaddieCard::DrawDetails() {
  type = kCardType;
  WriteTranslatedIfAny(cardTypeText, type);
  WriteTranslatedIfAny(title, unitStats->title);
  WriteTranslatedIfAny(description, unitStats->description);
  if (const BulletController* bullet = unitStats->bulletPrefab.get()) {
    // Both figures grow evenly with the level: a base of 10 with 1.5 per level shows "16" at level
    // 4. Without a bullet the damage texts keep what they showed before.
    SetText(damage, Decimal(bullet->initialBulletDamage + bullet->bulletDamageInflation * lvl));
    SetText(damageInflation, "+" + Decimal(bullet->bulletDamageInflation));
  }
  SetText(fireRate, Decimal(unitStats->initialShootRate + unitStats->shootRateInflation * lvl));
  SetText(fireRateInflation, "+" + Decimal(unitStats->shootRateInflation));
}

// Answers from fresh values, which means the card is redrawn as well. The level test comes first
// because Threshold and Price are both 0 at the top level.
bool SquaddieCard::IsUpgradable() {
  if (!unitStats) return false;
  UpdateCardInfos();
  return lvl < MaxLevel() && exp >= Threshold() && Gold() >= Price();
}

// Adds to the experience in memory and stores the sum, so exp must have been loaded before, or the
// stored copies are overwritten. A premium card is granted once, and further grants change
// nothing. A null animateFrom skips the flying cards.
void SquaddieCard::AddExp(int value, engine::Object* animateFrom) {
  if (cardRarete == rareteCard::Premium) {
    if (exp > 0) return;
  } else if (exp == 0) {
    AchievementsManager::Report("UNITS_UNLOCKED_ALLTIME", 1);
  }
  exp += value;
  ZqPlayerPrefs::SetInt(ExperienceKey(), exp);
  if (animateFrom) PlayCardAnim(value, *this, *animateFrom);
}

void SquaddieCard::ClearCardInfos() {
  // Goes first in emptying the card, as the stats are what lets OnUpdate draw. The stored level
  // and experience are not touched.
  unitStats = nullptr;
  type.clear();
  for (const auto* text : {&cardTypeText, &experience, &level, &upgradePrice, &title, &damage, &fireRate,
                           &description, &damageInflation, &fireRateInflation})
    SetText(*text, "");
  SetTextEnabled(damageInflation, false);
  SetTextEnabled(fireRateInflation, false);
  if (engine::Slider* bar = expSlider.get()) {
    bar->SetValue(0.0f);
    // UpdateCardInfos shows the bar again when the card is next filled.
    bar->object().SetActive(false);
  }
  if (engine::TextBase* price = upgradePrice.get()) price->color = glm::vec4(1.0f);
  if (engine::Button* button = upgradeButton.get()) button->interactable = false;
  if (engine::Image* image = previewImage.get()) image->sprite.clear();
  if (engine::Image* image = previewBackgroundImage.get()) image->sprite.clear();
}

void SquaddieCard::OpenPopUp(bool shallShowUpgrades) {
  // Uses the values last loaded. A card with no experience left but a level above 0 is not locked.
  const bool locked = exp <= 0 && lvl <= 0;
  if (locked && cardRarete != rareteCard::Premium) {
    Shake();
    return;
  }
  if (locked) {
    // An unowned premium card gets no further than this toast when the gems are short.
    if (Gems() < kPremiumGemPrice) {
      Toast(kNoGems);
      return;
    }
    // The premium units are sold by the shop's premium offers, which this build does not carry: nothing is
    // granted and nothing is charged.
    engine::Log::Warning("SquaddieCard: no premium offer for " + std::string(UnitTypeName(typeUnit)));
    return;
  }
  StopEffect(ps_upgrade);
  StopEffect(ps_upgrade_card);
  // The card hands itself to the panel below, so its values are brought up to date first.
  UpdateCardInfos();
  if (UIPanel_Squad* panel = squadUI.get()) {
    SquaddieCard* popUp = cardRarete == rareteCard::Premium ? panel->popUpCardPremium.get()
                                                            : panel->popUpCardClassic.get();
    if (popUp) panel->OpenCardPopUp(*popUp, *this, shallShowUpgrades);
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
}

// Tests only the gold. Enough experience is assured by DrawProgress, which hides the button
// without it, and Upgrade checks neither.
void SquaddieCard::OnUpgradeButtonClicked() {
  if (Gold() < Price()) {
    Toast(kNoGold);
    return;
  }
  // The ad is only scheduled here, and the upgrade goes ahead without waiting for it.
  if (Zq::CoreManager::Instance()->GetChannel() == "oppo")
    engine::Tweens::DelayedCall(1.0f, [] { RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::choose_level); },
                                true);
  Upgrade();
}

// The caller must make sure that the gold and the experience suffice and that the top level is not
// reached. The values are paid and stored at once; the animation follows and decides nothing.
void SquaddieCard::Upgrade() {
  if (UIPanel_Squad* panel = squadUI.get()) panel->SetChildren();
  StopEffect(ps_upgrade);
  StopEffect(ps_upgrade_card);
  StopEffect(ps_upgrade_card_big);
  // Set before lvl changes, so no redraw can show the new figures early or offer the pop-up's
  // button again.
  isUpgrading = true;
  SetTextEnabled(damageInflation, false);
  SetTextEnabled(fireRateInflation, false);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUpgradeSound();
  // Both values are looked up by lvl, so they must be read before the level rises.
  const int price = Price();
  const int threshold = Threshold();
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->RemoveCurrency(price, CurrencyType::Soft, true);
  // The bar is filled for the old step first, so a card with lerpExperience glides from there to
  // its new share.
  if (engine::Slider* bar = expSlider.get())
    bar->SetValue(threshold > 0 ? std::clamp(static_cast<float>(exp) / threshold, 0.0f, 1.0f) : 1.0f);
  // Surplus copies carry over: 7 held against a threshold of 5 leaves 2 for the next level.
  exp -= threshold;
  ZqPlayerPrefs::SetInt(ExperienceKey(), exp);
  lvl += 1;
  ZqPlayerPrefs::SetInt(LevelKey(), lvl);

  PlayUpgradeAnimation();

  AchievementsManager::Report("UNITS_UPGRADED", 1);
  AchievementsManager::Report("UNITS_UPGRADED_ALLTIME", 1);
  // Equality reports this only for the step that arrives at the top level.
  if (lvl == MaxLevel()) AchievementsManager::Report("LEVEL_MAX_UNITS_REACHED_ALLTIME", 1);
}

// The card swells and shrinks back over 0.4 seconds while the flash appears and fades, then the
// damage and fire rate texts pulse together. The callbacks hold a Ref, as the card may be gone
// before they run.
void SquaddieCard::PlayUpgradeAnimation() {
  // An upgrade can follow before the last animation ends. The old one is stopped and the scale
  // reset, as it may have been cut off halfway.
  if (upgradeSequence.IsActive()) upgradeSequence.Kill();
  engine::Transform& card = transform();
  card.SetLocalScale(glm::vec3(1.0f));
  const engine::Ref<SquaddieCard> self(this);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::DOScale(card, 1.1f, 0.2f).SetEase(engine::Ease::InBack));
  sequence.AppendCallback([self] {
    if (SquaddieCard* c = self.get()) PlayEffect(c->ps_upgrade);
  });
  if (engine::Image* flash = upgradeFlash.get()) sequence.Insert(0.0f, engine::DOFade(*flash, 1.0f, 0.05f));
  sequence.Append(engine::DOScale(card, 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
  // Shared by both branches below, so a card without a flash image still gets its effects at 0.3
  // seconds, the moment the fade from 0.2 would end.
  auto flashEnd = [self] {
    if (SquaddieCard* c = self.get()) {
      PlayEffect(c->ps_upgrade_card);
      PlayEffect(c->ps_upgrade_card_big);
      if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateHeavy();
    }
  };
  if (engine::Image* flash = upgradeFlash.get())
    sequence.Insert(0.2f, engine::DOFade(*flash, 0.0f, 0.1f).OnComplete(flashEnd));
  else
    sequence.InsertCallback(0.3f, flashEnd);
  // Taken before the damage pulse is appended, so that the fire rate pulse can start at the same
  // moment instead of after it.
  const float pulseStart = sequence.Duration();
  if (engine::TextBase* text = damage.get()) {
    sequence.Append(engine::DOScale(text->transform(), 1.3f, 0.1f).OnComplete([self] {
      // Cleared when the text is at its largest, so the next redraw swaps in the new damage there.
      if (SquaddieCard* c = self.get()) c->isUpgrading = false;
    }));
    sequence.Append(engine::DOScale(text->transform(), 1.0f, 0.1f));
  } else {
    // Lasts as long as the two missing pulse steps, which keeps the timing the same without a
    // damage text.
    sequence.AppendInterval(0.2f);
  }
  if (engine::TextBase* text = fireRate.get()) {
    sequence.Insert(pulseStart, engine::DOScale(text->transform(), 1.3f, 0.1f));
    sequence.Insert(pulseStart + 0.1f, engine::DOScale(text->transform(), 1.0f, 0.1f));
  }
  sequence.OnComplete([self] {
    SquaddieCard* c = self.get();
    if (c == nullptr) return;
    // Needed for cards without a damage text, where no pulse has cleared the flag.
    c->isUpgrading = false;
    SetTextEnabled(c->damageInflation, true);
    SetTextEnabled(c->fireRateInflation, true);
    if (UIPanel_Squad* panel = c->squadUI.get()) panel->UpdateOrder();
  });
  sequence.SetTarget(engine::TweenTarget(this));
  // Kept so that the next upgrade can stop this one.
  upgradeSequence = sequence;
}

// Feedback for a refused tap: the card shakes sideways only, and no value changes.
void SquaddieCard::Shake() {
  engine::DOShakePosition(transform(), 0.125f, glm::vec3(32.0f, 0.0f, 0.0f), 30, 0.0f, false, false);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonCancelSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateWarning();
}

// Sends one image per copy gained from animateFrom to the fourth tab. It is only for show: AddExp
// has already stored the experience, so the early returns lose nothing.
void SquaddieCard::PlayCardAnim(int value, SquaddieCard& card, engine::Object& animateFrom) {
  const TabsManager* tabBar = engine::FindObjectOfType<TabsManager>();
  // Index 3 is read below, so at least four tabs must exist and the fourth must be set.
  if (tabBar == nullptr || tabBar->tabs.size() < 4 || !tabBar->tabs[3]) return;
  const engine::Object* copyTemplate = card.flyingCopy.get();
  if (copyTemplate == nullptr) return;
  const glm::vec3 destination = tabBar->tabs[3]->transform().position();
  UIController* ui = UIController::Instance.get();
  engine::Object* root = ui ? &ui->object() : nullptr;
  for (int i = 0; i < value; ++i) {
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
    // Each copy starts up to 0.1 off along this card's own axes, so several do not lie exactly on
    // top of each other.
    const glm::vec3 at = animateFrom.transform().position() +
                         transform().right() * engine::Random::Range(-0.1f, 0.1f) +
                         transform().up() * engine::Random::Range(-0.1f, 0.1f);
    engine::Object* copy = engine::Instantiate(*copyTemplate, at, copyTemplate->transform().rotation(), root);
    copy->SetActive(true);
    copy->transform().Rotate(glm::vec3(0.0f, 0.0f, static_cast<float>(engine::Random::Range(-50, 50))));
    if (auto* image = copy->GetComponentInChildren<engine::Image>()) image->sprite = card.previewSprite;
    // Starts at nothing, as the first step of the flight grows it to full size.
    copy->transform().SetLocalScale(glm::vec3(0.0f));
    const engine::Ref<engine::Object> flying(copy);
    engine::Sequence flight = engine::Tweens::NewSequence();
    // The random delay and pause spread the copies out. Adding up the steps, a flight takes
    // between 1 and 1.4 seconds.
    flight.Append(engine::DOScale(copy->transform(), 1.0f, 0.3f).SetDelay(engine::Random::Range(0.0f, 0.2f)));
    flight.AppendInterval(engine::Random::Range(0.1f, 0.3f));
    flight.Append(engine::DOMove(copy->transform(), destination, 0.6f));
    flight.OnComplete([flying] {
      // The copy belongs to its flight and is removed on arrival, unless something else destroyed
      // it first.
      if (engine::Object* o = flying.get()) engine::Destroy(o);
    });
    flight.SetTarget(engine::TweenTarget(copy));
  }
}

}  // namespace game
