/*
 * Shows one won reward and can double it on screen and in the player's holdings. Init or
 * InitCurrency sets the pictures, texts and `count`; whether `squaddieCard` is set later decides
 * if the extra goes to a card or to the wallet. Double records the debt in `pendingDouble_` and
 * animates the count, and AddDoubleReward pays the debt and clears it. The payment comes from the
 * end of the count tween or from OnDestroy, whichever happens first.
 */
#include "economy/RecapElementLootBox.h"

#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextBase.h"
#include "squad/SquaddieCard.h"
#include "ui/FocusLook.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(RecapElementLootBox, engine::Component, "RecapElementLootBox")

void RecapElementLootBox::Reflect(engine::FieldsBuilder<RecapElementLootBox>& b) {
  b.Field("listSprite", &RecapElementLootBox::listSprite)
      .Field("nameText", &RecapElementLootBox::nameText)
      .Field("countText", &RecapElementLootBox::countText)
      .Field("imageBanner", &RecapElementLootBox::imageBanner)
      .Field("doubleEffect", &RecapElementLootBox::doubleEffect)
      .Field("doubleGlow", &RecapElementLootBox::doubleGlow)
      .Field("background", &RecapElementLootBox::background)
      .Field("outline", &RecapElementLootBox::outline)
      .Field("originalColor", &RecapElementLootBox::originalColor)
      .Field("selectedColor", &RecapElementLootBox::selectedColor)
      .Field("selectedOutline", &RecapElementLootBox::selectedOutline)
      .Field("source", &RecapElementLootBox::source)
      .Field("audio_focus", &RecapElementLootBox::audio_focus)
      .Field("audio_upgrade", &RecapElementLootBox::audio_upgrade);
}

void RecapElementLootBox::OnStart() {
  // Keeps the stroke the outline was set up with, for Focus and Unfocus to pass on; without an
  // outline the default of (1, -1) stays.
  if (const engine::Outline* line = outline.get()) outlineStroke = line->effectDistance;
}

void RecapElementLootBox::OnDestroy() {
  if (pendingDouble_ > 0) {
    // The final count is worked out from the debt, because `count` may be anywhere on its climb.
    // If 5 is being doubled and the text reads +7, this writes +10 and then grants 5.
    UpdateCount(2 * pendingDouble_);
    AddDoubleReward();
  }
}

void RecapElementLootBox::Init(SquaddieCard& drawnCard, int drawnCount, Type type) {
  for (const auto& ref : listSprite)
    if (engine::Image* image = ref.get()) image->sprite = drawnCard.previewSprite;
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(drawnCount);
  if (engine::TextBase* text = nameText.get())
    if (const UnitStats* stats = drawnCard.unitStats.get()) WriteTranslated(*text, stats->title);
  squaddieCard = &drawnCard;
  count = drawnCount;
  currentType = type;
}

void RecapElementLootBox::InitCurrency(const std::string& picture, const std::string& name, int drawnCount,
                                       bool softCurrency) {
  // Position matters here: only entry 0 takes the picture, and a missing entry 0 is not replaced
  // by the next one.
  for (size_t i = 0; i < listSprite.size(); ++i) {
    engine::Image* image = listSprite[i].get();
    if (image == nullptr) continue;
    if (i == 0) {
      image->sprite = picture;
    } else {
      image->object().SetActive(false);
    }
  }
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(drawnCount);
  if (engine::TextBase* text = nameText.get()) text->text = name;
  if (engine::Image* banner = imageBanner.get()) banner->color = softCurrency ? kGoldBanner : kGemsBanner;
  // No card is set for a currency entry, so AddDoubleReward falls through to the wallet and pays
  // in this currency.
  currencyType = softCurrency ? CurrencyType::Soft : CurrencyType::Hard;
  count = drawnCount;
}

void RecapElementLootBox::Focus() {
  SetFocusLook(background.get(), outline.get(), true, originalColor, selectedColor, selectedOutline, outlineStroke);
  if (engine::AudioSource* audio = source.get()) audio->PlayOneShot(audio_focus);
}

void RecapElementLootBox::Unfocus() {
  SetFocusLook(background.get(), outline.get(), false, originalColor, selectedColor, selectedOutline, outlineStroke);
  // Ends the glow that Double started. The count tween is left alone, so a doubling under way
  // still finishes and pays.
  if (engine::ParticleSystem* glow = doubleGlow.get()) glow->Stop();
}

void RecapElementLootBox::UpdateCount(int value) {
  count = value;
  if (engine::TextBase* text = countText.get()) text->text = "+" + std::to_string(value);
}

void RecapElementLootBox::Double() {
  // One doubling per entry: a second one would grant on top of a count that already shows the extra.
  if (pendingDouble_ > 0) return;
  engine::Transform& t = transform();
  // Ends scale tweens already running on the entry, so that two pulses don't pull on the same
  // scale.
  engine::Tweens::Kill(t);
  const int n = count;
  // From here on the extra is owed, even if the tween never completes. A count of 0 leaves no
  // debt, and AddDoubleReward then grants nothing.
  pendingDouble_ = n;
  // The tween writes each step through UpdateCount, so `count` itself moves from 5 to 10. The
  // amount to grant is therefore held in `pendingDouble_`.
  countTween_ =
      engine::Tweens::To([this] { return count; }, [this](int v) { UpdateCount(v); }, 2 * n, kDoubleSeconds)
          .SetTarget(this)
          .OnComplete([this] { AddDoubleReward(); });
  if (engine::ParticleSystem* glow = doubleGlow.get()) glow->Play();
  if (engine::AudioSource* audio = source.get()) audio->PlayOneShot(audio_upgrade);
  // The pulse's callback may run after the entry has gone, so it holds a handle and checks it
  // instead of capturing `this`.
  engine::Ref<RecapElementLootBox> self(this);
  engine::DOScale(t, kPulseScale, kPulseSeconds).SetTarget(t).OnComplete([self] {
    RecapElementLootBox* entry = self.get();
    if (!entry) return;
    if (engine::ParticleSystem* effect = entry->doubleEffect.get()) effect->Play();
    engine::DOScale(entry->transform(), 1.0f, kPulseSeconds).SetTarget(entry->transform());
  });
}

void RecapElementLootBox::AddDoubleReward() {
  const int n = pendingDouble_;
  if (n <= 0) return;
  // Cleared before the grant, so that a later call, such as the one from OnDestroy, finds nothing
  // left to pay.
  pendingDouble_ = 0;
  if (SquaddieCard* card = squaddieCard.get()) {
    // On the experience as stored now: the opening already granted the first N.
    card->UpdateCardInfos();
    card->AddExp(n, nullptr);
    return;
  }
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(n, 0.0f, currencyType, false, nullptr, true);
}

}  // namespace game
