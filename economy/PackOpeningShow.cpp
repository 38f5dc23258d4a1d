/*
 * Runs the reveal of a pack as one coroutine, Unboxing, while taps come in separately through
 * Skip. The two meet in shared fields: the coroutine counts timer and tapTimer down frame by
 * frame, and Skip sets them to zero so that the wait in progress ends. PrepareOpening and
 * StartShow have to run before Unboxing, because they reset the flags and count steps while the
 * card list is still full. Experience is granted from the callbacks of expTween and currency
 * through CurrencyManager, and the popup closes only when hasFinished and canClose are both set.
 */
#include "economy/PackOpeningShow.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/CurrencyCard.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxRecapPopUpManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "shop/ShopManager_Game.h"
#include "squad/Popup_NewUnitUnlocked.h"
#include "squad/SquaddieCard.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/TranslationManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(LootboxAnimationEvents, engine::Component, "LootboxAnimationEvents")
ENGINE_REGISTER(PackOpeningShow, engine::Component, "PackOpeningShow")
ENGINE_OPERATIONS(LootboxAnimationEvents, ENGINE_OP(PlayAnimation_Arrive), ENGINE_OP(PlayAnimation_Open),
                  ENGINE_OP(PlayAnimation_NextCard), ENGINE_OP(PlayAnimation_LastCard),
                  ENGINE_OP(PlayAnimation_Close), ENGINE_OP(Vibrate))
ENGINE_OPERATIONS(PackOpeningShow, ENGINE_OP(Skip))

namespace {

// An unset reference is skipped, so the show still runs in a scene that lacks, say, the tap hint
// or the recap.
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (engine::TextBase* t = text.get()) t->text = value;
}

// Takes the vibration as a member function pointer, which keeps the check for a missing
// VibrationManager in one place.
void Haptic(void (VibrationManager::*kind)()) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) (haptics->*kind)();
}

}  // namespace

void LootboxAnimationEvents::Reflect(engine::FieldsBuilder<LootboxAnimationEvents>& b) {
  b.Field("m_Animator", &LootboxAnimationEvents::m_Animator)
      .Field("ParticleSystems", &LootboxAnimationEvents::ParticleSystems)
      .Field("m_AudioSource", &LootboxAnimationEvents::m_AudioSource)
      .Field("Sounds", &LootboxAnimationEvents::Sounds);
}

// Next Card can be asked for on several reveals in a row, so it passes an explicit layer and a
// start time of 0 instead of going through PlayAnimation.
void LootboxAnimationEvents::PlayAnimation_NextCard() {
  played.push_back("Next Card");
  if (engine::Animator* animator = m_Animator.get()) animator->Play("Next Card", -1, 0.0f);
}

// The name is recorded even when there is no animator, so played keeps the order of requests
// rather than of clips that really ran.
void LootboxAnimationEvents::PlayAnimation(const std::string& name) {
  played.push_back(name);
  if (engine::Animator* animator = m_Animator.get()) animator->Play(name);
}

// An index outside the list is logged and ignored; an empty slot inside the list is skipped
// without a message.
void LootboxAnimationEvents::PlayParticleSystem(int index) {
  if (index < 0 || index >= static_cast<int>(ParticleSystems.size())) {
    engine::Log::Error("Particle System index doesn't exist : " + std::to_string(index));
    return;
  }
  if (engine::ParticleSystem* effect = ParticleSystems[static_cast<size_t>(index)].get()) effect->Play();
}

void LootboxAnimationEvents::StopParticleSystem(int index) {
  if (index < 0 || index >= static_cast<int>(ParticleSystems.size())) {
    engine::Log::Error("Particle System index doesn't exist : " + std::to_string(index));
    return;
  }
  if (engine::ParticleSystem* effect = ParticleSystems[static_cast<size_t>(index)].get()) effect->Stop();
}

// Both checks return before the vibration, so a heavy vibration goes only with a sound that was
// handed to the source.
void LootboxAnimationEvents::PlaySound(int index) {
  engine::AudioSource* source = m_AudioSource.get();
  if (!source) {
    engine::Log::Error("Audio source is not referenced");
    return;
  }
  if (index < 0 || index >= static_cast<int>(Sounds.size())) {
    engine::Log::Error("Index of sound out of bounds : " + std::to_string(index));
    return;
  }
  source->PlayOneShot(Sounds[static_cast<size_t>(index)]);
  Haptic(&VibrationManager::VibrateHeavy);
}

void LootboxAnimationEvents::Vibrate() {
  Haptic(&VibrationManager::VibrateSelection);
}

// Running state such as timer, steps and currentModel is not listed here; audioSource is also left
// out because OnCreate takes it from the component's own object.
void PackOpeningShow::Reflect(engine::FieldsBuilder<PackOpeningShow>& b) {
  b.Field("openPopup", &PackOpeningShow::openPopup)
      .Field("popUpSquaddieCard", &PackOpeningShow::popUpSquaddieCard)
      .Field("cardsCount", &PackOpeningShow::cardsCount)
      .Field("popUpCurrencyCard", &PackOpeningShow::popUpCurrencyCard)
      .Field("currencyCount", &PackOpeningShow::currencyCount)
      .Field("hardCurrencySprite", &PackOpeningShow::hardCurrencySprite)
      .Field("softCurrencySprite", &PackOpeningShow::softCurrencySprite)
      .Field("openPopUpSound", &PackOpeningShow::openPopUpSound)
      .Field("openSound", &PackOpeningShow::openSound)
      .Field("unboxingSound", &PackOpeningShow::unboxingSound)
      .Field("LootRecap", &PackOpeningShow::LootRecap)
      .Field("parentrecap", &PackOpeningShow::parentrecap)
      .Field("recapPopUpManager", &PackOpeningShow::recapPopUpManager)
      .Field("recap_Prefab", &PackOpeningShow::recap_Prefab)
      .Field("ground", &PackOpeningShow::ground)
      .Field("ContinueRecapText", &PackOpeningShow::ContinueRecapText)
      .Field("tapToContinue", &PackOpeningShow::tapToContinue)
      .Field("timeIdleBeforTapHint", &PackOpeningShow::timeIdleBeforTapHint)
      .Field("cardOutOfBoxDuration", &PackOpeningShow::cardOutOfBoxDuration)
      .Field("cardOutOfBoxEase", &PackOpeningShow::cardOutOfBoxEase);
}

void PackOpeningShow::OnCreate() {
  audioSource = object().GetComponent<engine::AudioSource>();
  SetShown(openPopup, false);
}

// Clearing canSkip here makes Skip ignore taps, apart from the opening one, until Unboxing sets it
// again. Both popup cards are hidden because FlyOut shows them again when their turn comes.
void PackOpeningShow::PrepareOpening() {
  hasFinished = canSkip = canClose = false;
  SetShown(ContinueRecapText, false);
  if (SquaddieCard* card = popUpSquaddieCard.get()) card->object().SetActive(false);
  if (CurrencyCard* card = popUpCurrencyCard.get()) card->object().SetActive(false);
  if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(openPopUpSound);
}

void PackOpeningShow::StartShow() {
  // One step per distinct unit plus one for each currency present. Two units with gems and gold
  // give 2 + 1 + 1 = 4. This has to be counted now, since Unboxing empties the card list as it
  // goes.
  steps = CardTypesAmount(Cards()) + (SoftCurrency() > 0 ? 1 : 0) + (HardCurrency() > 0 ? 1 : 0);
  for (LootboxAnimationEvents* model : AllModels())
    if (model) model->object().SetActive(false);
  SetShown(LootRecap, false);
  if (engine::Object* parent = parentrecap.get())
    for (engine::Object* entry : parent->children()) engine::Destroy(entry);
  // The listed entries belong to the recap objects destroyed just above, so the list is emptied
  // with them.
  if (LootBoxRecapPopUpManager* recap = recapPopUpManager.get()) recap->recapElements.clear();
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::LOOT_BOX);
  SetShown(openPopup, true);
}

// Counts down in the shared timer field, not in a local, so that Skip can cut the wait short. The
// test is >= 0, so a timer set to 0 still passes one more frame, whose delta takes it below zero
// and ends the loop. Only one Wait may run at a time, as a second would overwrite the first one's
// timer.
engine::Routine PackOpeningShow::Wait(float seconds) {
  timer = seconds;
  while (timer >= 0.0f) {
    co_await engine::NextFrame{};
    timer -= engine::Time::deltaTime();
  }
}

// The long wait stands for "until tapped": Skip zeroes timer. Without a tap it still ends by
// itself once 999 seconds of frame time have passed.
engine::Routine PackOpeningShow::WaitForTap() {
  ArmTapHint();
  co_await Wait(999.0f);
  CancelTapHint();
}

void PackOpeningShow::ArmTapHint() {
  // The previous delayed call is killed first, so an older one cannot show the hint early during
  // the new wait.
  tapToContinueTween.Kill();
  canShowHint = true;
  // The call may fire after the component is gone, so it holds a Ref and looks the show up again
  // instead of capturing this.
  engine::Ref<PackOpeningShow> self(this);
  tapToContinueTween = engine::Tweens::DelayedCall(
      timeIdleBeforTapHint,
      [self] {
        if (PackOpeningShow* show = self.get()) show->ShowTapHint();
      },
      true);
}

void PackOpeningShow::CancelTapHint() {
  tapToContinueTween.Kill();
  canShowHint = false;
  SetShown(tapToContinue, false);
}

void PackOpeningShow::ShowTapHint() {
  // A call that fires after a tap or a cancel finds canShowHint false and leaves the hint hidden.
  if (!canShowHint) return;
  SetShown(tapToContinue, true);
  canShowHint = false;
}

// On the first reveal of a loot box only the vibration plays, since the Open animation and the
// unboxing sound have just been started by Unboxing.
void PackOpeningShow::PlayReveal(bool first) {
  LootboxAnimationEvents* model = currentModel.get();
  if (!first) {
    if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(unboxingSound);
    if (model) {
      // steps holds the number of items still to come after this one, so 0 means this is the last.
      if (steps != 0) model->PlayAnimation_NextCard();
      else model->PlayAnimation_LastCard();
    }
  }
  Haptic(&VibrationManager::VibrateHeavy);
}

void PackOpeningShow::FlyOut(engine::Object& card) {
  engine::Transform& t = card.transform();
  // One popup card is reused for unit after unit, so each flight has to start again from scale
  // zero at the model's position. The start is a world position, while the target is local to the
  // card's parent.
  t.SetLocalScale(glm::vec3(0.0f));
  if (LootboxAnimationEvents* model = currentModel.get()) t.SetPosition(model->transform().position());
  card.SetActive(true);
  const glm::vec3 target(kFlightTarget[0], kFlightTarget[1], kFlightTarget[2]);
  engine::DOLocalMove(t, target, cardOutOfBoxDuration).SetEase(cardOutOfBoxEase).SetTarget(&card);
  // FastBeyond360 makes the card spin one full turn; a plain rotation to 360 degrees would end
  // where it began and show no movement.
  engine::DOLocalRotate(t, glm::vec3(0.0f, 360.0f, 0.0f), cardOutOfBoxDuration, engine::RotateMode::FastBeyond360)
      .SetEase(cardOutOfBoxEase)
      .SetTarget(&card);
  // All three tweens carry the card's object as target, which lets Skip finish the whole flight
  // with a single Complete call.
  engine::DOScale(t, 1.0f, cardOutOfBoxDuration).SetEase(engine::Ease::OutBack).SetTarget(&card);
}

// A given card makes a unit entry and a null card a currency entry. The type is read only for
// units, and picture, name and soft only for currency.
void PackOpeningShow::AddRecap(const RecapElementLootBox::Type& type, SquaddieCard* card, int count,
                               const std::string& picture, const std::string& name, bool soft, bool listed) {
  RecapElementLootBox* prefab = recap_Prefab.get();
  engine::Object* parent = parentrecap.get();
  if (!prefab || !parent) return;
  engine::Object* entryObject = engine::Instantiate(prefab->object(), parent, false);
  auto* entry = entryObject->GetComponent<RecapElementLootBox>();
  if (!entry) return;
  if (card) entry->Init(*card, count, type);
  else entry->InitCurrency(picture, name, count, soft);
  if (listed)
    if (LootBoxRecapPopUpManager* recap = recapPopUpManager.get()) recap->recapElements.emplace_back(entry);
}

void PackOpeningShow::RevealCurrency(bool gems, int amount) {
  if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(unboxingSound);
  if (LootboxAnimationEvents* model = currentModel.get()) {
    // Uses the same count as PlayReveal: with gems and gold left, steps is 1 for the gems (Next
    // Card) and 0 for the gold (Last Card).
    if (steps != 0) model->PlayAnimation_NextCard();
    else model->PlayAnimation_LastCard();
  }
  Haptic(&VibrationManager::VibrateHeavy);
  CurrencyCard* card = popUpCurrencyCard.get();
  if (card) {
    card->ClearCardInfos();
    card->previewSprite = gems ? hardCurrencySprite : softCurrencySprite;
    FlyOut(card->object());
  }
  SetText(currencyCount, "");
  if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
    engine::Object* from = currentModel ? &currentModel->object() : nullptr;
    if (gems) wallet->CollectUIGemVisuel(from, {-0.125f, 0.125f}, {-0.05f, 0.05f}, amount, 1.0f);
    else wallet->CollectUIGoldVisuel(from, {-0.15f, 0.15f}, {-0.025f, 0.025f}, amount, 1.0f);
    // The last finished Wait left timer a little below zero, so this argument is slightly under
    // one: 0.984 after an overshoot of 0.016.
    wallet->AddCurrency(amount, timer + 1.0f, gems ? CurrencyType::Hard : CurrencyType::Soft, true, nullptr, true);
  }
}

engine::Routine PackOpeningShow::Unboxing() {
  ReportOpened();
  // The opening tap has its own timer because canSkip is still false here; Skip handles tapTimer
  // before it tests canSkip.
  tapTimer = 999.0f;
  ArmTapHint();
  while (tapTimer >= 0.0f) {
    co_await engine::NextFrame{};
    tapTimer -= engine::Time::deltaTime();
  }
  CancelTapHint();
  // From here on taps hurry the show instead of opening the pack.
  canSkip = true;
  if (UIController* ui = UIController::Instance.get()) ui->Flash();
  if (engine::AudioSource* source = audioSource.get()) {
    if (IsLootBox()) source->PlayOneShot(openSound);
    else source->SetTime(0.0f);
  }
  if (LootboxAnimationEvents* model = currentModel.get()) model->PlayAnimation_Open();
  // Takes off the first item, so that steps now counts what follows it: 4 becomes 3 in the example
  // of two units, gems and gold.
  --steps;
  bool first = true;
  co_await Wait(kOpenWait);
  if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(unboxingSound);

  // This is a reference to the pack's own list, so the erase at the end of each pass empties the
  // pack itself.
  CardList& cards = Cards();
  while (!cards.empty()) {
    PlayReveal(first && IsLootBox());
    first = false;
    // A copy of the handle, not a reference into the list, because the front element is erased
    // before the recap entry is made from it.
    engine::Ref<SquaddieCard> drawn = cards.front();
    similarSquaddieCards.clear();
    // Copies are matched by unitStats wherever they stand in the list, so three cards of one unit
    // spread over the draw come out as one reveal marked +3.
    for (const auto& card : cards)
      if (card && drawn && card->unitStats.get() == drawn->unitStats.get()) similarSquaddieCards.push_back(card);
    const int copies = static_cast<int>(similarSquaddieCards.size());
    SquaddieCard* shown = popUpSquaddieCard.get();
    SetText(cardsCount, "");
    if (shown && drawn) {
      // Only the pictures are set before the flight; the unit's level, experience and grade follow
      // once the card has landed.
      shown->previewSprite = drawn->previewSprite;
      shown->previewBackgroundSprite = drawn->previewBackgroundSprite;
      FlyOut(shown->object());
    }
    co_await Wait(cardOutOfBoxDuration);
    bool isNew = false;
    if (drawn) {
      // The card is refreshed first, so the values copied to the popup card and the tests for a
      // new unit below use its current experience and level.
      drawn->UpdateCardInfos();
      if (shown) {
        shown->unitStats = drawn->unitStats;
        shown->unitsUpgradeTable = drawn->unitsUpgradeTable;
        shown->cardRarete = drawn->cardRarete;
        shown->typeUnit = drawn->typeUnit;
        shown->exp = drawn->exp;
        shown->lvl = drawn->lvl;
      }
      if (drawn->exp == 0 && drawn->unitStats)
        engine::SettingsStore::Current().SetString("LastUnlockedUnit", drawn->unitStats->title);
      isNew = drawn->exp == 0 && drawn->lvl == 0;
    }
    SetText(cardsCount, "+" + std::to_string(copies));
    // A second wait of the same length leaves the count on view before the gauge moves; at the
    // default of 1 second the gauge starts about 2 seconds after the reveal.
    co_await Wait(cardOutOfBoxDuration);
    // Each copy is one experience point of the unit; a tap that completes the gauge grants what is left.
    expGiven = lastExpGiven = 0;
    // The points go through the popup card when there is one, so its gauge moves on screen, and
    // otherwise straight to the drawn card.
    SquaddieCard* gaining = shown ? shown : drawn.get();
    engine::Ref<SquaddieCard> gainingRef(gaining);
    expTween = engine::Tweens::To([this] { return expGiven; }, [this](int v) { expGiven = v; }, copies, kGaugeSeconds)
                   .SetTarget(this)
                   .OnUpdate([this, gainingRef] {
                     // At most one point is granted per update, even if expGiven jumped by
                     // several. OnComplete makes up the difference: with 10 copies and 4 points
                     // given when a tap completes the tween, it adds 6, so the total is always the
                     // number of copies.
                     if (expGiven == lastExpGiven) return;
                     ++lastExpGiven;
                     if (SquaddieCard* card = gainingRef.get()) card->AddExp(1, nullptr);
                     Haptic(&VibrationManager::VibrateMedium);
                   })
                   .OnComplete([this, gainingRef, copies] {
                     if (SquaddieCard* card = gainingRef.get())
                       if (copies > lastExpGiven) card->AddExp(copies - lastExpGiven, nullptr);
                     lastExpGiven = copies;
                   });
    if (isNew)
      if (Popup_NewUnitUnlocked* popup = Popup_NewUnitUnlocked::Instance.get()) {
        // isNew can be true only when drawn is set, so the dereference holds.
        popup->Setup(*drawn);
        popup->object().SetActive(true);
      }
    co_await WaitForTap();
    // Drops every copy just shown. The front card always matches, so each pass shortens the list
    // and the loop ends.
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [&](const auto& card) { return !card || !drawn || card->unitStats.get() == drawn->unitStats.get(); }),
                cards.end());
    AddRecap(IsLootBox() ? RecapElementLootBox::Type::Lootbox : RecapElementLootBox::Type::Blister, drawn.get(),
             copies, "", "", false, true);
    --steps;
  }
  if (SquaddieCard* shown = popUpSquaddieCard.get()) shown->object().SetActive(false);

  for (const bool gems : {true, false}) {
    const int amount = gems ? HardCurrency() : SoftCurrency();
    // Leaves out the same amounts that StartShow left out of steps, which keeps the count in line
    // with the reveals.
    if (amount <= 0) continue;
    RevealCurrency(gems, amount);
    co_await Wait(cardOutOfBoxDuration);
    if (CurrencyCard* card = popUpCurrencyCard.get()) {
      if (engine::TextBase* text = card->title.get()) {
        // The caption is written in Chinese, and for a loot box it is then passed to
        // TranslationManager marked as CN.
        text->text = gems ? "钻石" : "金币";
        if (IsLootBox())
          if (TranslationManager* translation = TranslationManager::instance.get())
            translation->TranslateText(text->object(), TranslationManager::Language::CN, "Currency card title");
      }
    }
    SetText(currencyCount, "+" + std::to_string(amount));
    Haptic(&VibrationManager::VibrateSuccess);
    co_await WaitForTap();
    AddRecap(RecapElementLootBox::Type::Lootbox, nullptr, amount, gems ? hardCurrencySprite : softCurrencySprite,
             gems ? "Gems" : "Gold", !gems, gems);
    // Gold comes last and nothing reads steps after it, so only the gems need to count down.
    if (gems) --steps;
  }
  if (CurrencyCard* card = popUpCurrencyCard.get()) card->object().SetActive(false);
  SetShown(LootRecap, true);
  if (LootboxAnimationEvents* model = currentModel.get()) model->PlayAnimation_Close();
  // What was just won may change what the shop's unit cards offer.
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get(); shop && shop->ShopIsOpen) shop->EditCards();
  // Set once the content is out and the recap is shown; before this, even a set canClose would not
  // let a tap close the popup.
  hasFinished = true;
  // The recap shown above decides when the popup may close; without one it may close now.
  if (!recapPopUpManager) CanClose();
}

void PackOpeningShow::Skip() {
  // Ends the wait for the opening tap. That tap stops at the canSkip test below, so it cannot also
  // cut short the first reveal.
  if (tapTimer > 0.0f) tapTimer = 0.0f;
  if (!canSkip) return;
  if (!(hasFinished && canClose)) {
    // Completing the gauge runs its OnComplete, which grants the points still owed before the
    // coroutine moves on. timer is 0 between a tap and the next frame, so a second tap in that gap
    // leaves the tween alone.
    if (timer != 0.0f && expTween.IsActive()) expTween.Complete();
    canShowHint = false;
    SetShown(tapToContinue, false);
    tapToContinueTween.Kill();
    timer = 0.0f;
    // Brings a card still in flight to its final place, size and rotation at once.
    if (SquaddieCard* card = popUpSquaddieCard.get()) engine::Tweens::Complete(&card->object());
    if (CurrencyCard* card = popUpCurrencyCard.get()) engine::Tweens::Complete(&card->object());
    return;
  }
  if (LootBoxRecapPopUpManager* recap = recapPopUpManager.get()) recap->recapElements.clear();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayPanelClosedSound();
  if (IsLootBox())
    if (FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get())
      tutorial->NextStep();
  SetShown(openPopup, false);
  // Undoes the switch to the LOOT_BOX panel made in StartShow.
  if (UIController* ui = UIController::Instance.get()) ui->ShowPreviousPanelInstantly();
  // With both flags cleared, a further tap cannot run the closing steps, and the tutorial step
  // among them, a second time.
  hasFinished = canClose = false;
}

// Runs at the end of Unboxing when there is no recap manager; with one, the call has to come from
// outside this class's own flow.
void PackOpeningShow::CanClose() {
  isUnboxing = false;
  SetShown(ContinueRecapText, true);
  canClose = true;
}

}  // namespace game
