/*
 * Runs one reward bubble from its reward draw to its removal, and holds the granting code that
 * outlives it. OnStart draws the reward, and GoTo stops the spawner and moves the bubble across. A
 * tap on a rewarded bubble pauses the crossing for the video; a watched one opens the popup
 * through the spawner and then completes the crossing, while Collect pays a plain bubble at once.
 * The ways out for a moving bubble restart the spawner that GoTo stopped, so a new exit path must
 * do so too.
 */
#include "economy/BubbleScript.h"

#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "economy/BubbleManager.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "squad/SquadManager.h"

namespace game {

ENGINE_REGISTER(BubbleScript, RewardedButton, "BubbleScript")
ENGINE_OPERATIONS(BubbleScript, ENGINE_OP(Collect))

namespace {

// Amounts are drawn as floats over the whole range, both ends included, and cut to a whole number.
int Drawn(glm::vec2 range) {
  // The cast drops the fraction: a range of 1 to 3 gives 1 or 2 in nearly every draw, and 3 only
  // when the draw hits the upper end exactly.
  return static_cast<int>(engine::Random::Range(range.x, range.y));
}

}  // namespace

// The event's enum value minus one is the index: value 1 picks the first picture. Value 0, a
// missing manager or a list that is too short gives null. The result points into the caller's
// list, so it is valid only while that list is unchanged.
const std::string* BubbleScript::CurrentSeasonSprite(const std::vector<std::string>& sprites) {
  const SeasonalEventManager* seasons = SeasonalEventManager::Instance.get();
  const int i = seasons ? static_cast<int>(seasons->currentSeasonalEventType) - 1 : -1;
  return i >= 0 && i < static_cast<int>(sprites.size()) ? &sprites[static_cast<size_t>(i)] : nullptr;
}

void BubbleScript::Reflect(engine::FieldsBuilder<BubbleScript>& b) {
  b.Field("isRewarded", &BubbleScript::isRewarded);
  b.Field("amount", &BubbleScript::amount);
  b.Field("amountText", &BubbleScript::amountText);
  b.Field("bubbleType", &BubbleScript::bubbleType);
  b.Field("goldImage", &BubbleScript::goldImage);
  b.Field("gemsImage", &BubbleScript::gemsImage);
  b.Field("rewardImage", &BubbleScript::rewardImage);
  b.Field("rewardSprites", &BubbleScript::rewardSprites);
  b.Field("cardsAmount", &BubbleScript::cardsAmount);
  b.Field("numberOfDifferentCards", &BubbleScript::numberOfDifferentCards);
  b.Field("gemsAmount", &BubbleScript::gemsAmount);
  b.Field("goldAmount", &BubbleScript::goldAmount);
  b.Field("seasonalCurrencyAmount", &BubbleScript::seasonalCurrencyAmount);
  b.Field("collectParticules", &BubbleScript::collectParticules);
}

void BubbleScript::OnStart() {
  if (bubbleType == BubbleType::Seasonal)
    if (const std::string* sprite = CurrentSeasonSprite(rewardSprites))
      if (engine::Image* image = rewardImage.get()) image->sprite = *sprite;
  // The base start-up belongs to the video button, so a plain bubble skips it.
  if (isRewarded) RewardedButton::OnStart();
  // Must run before the text is written, since it sets rewardAmount.
  InitRewards();
  if (engine::TextBase* text = amountText.get()) text->text = std::to_string(rewardAmount);
}

void BubbleScript::InitRewards() {
  switch (bubbleType) {
    case BubbleType::Card: {
      // Cleared first, so calling this again replaces the cards instead of adding to them.
      cardsGiven.clear();
      SquadManager* collection = SquadManager::Instance.get();
      const auto drawn = collection ? collection->GetRandomCards(numberOfDifferentCards, 0.0f) : std::nullopt;
      // A bubble without cards has nothing to give: it goes at once.
      if (!drawn || drawn->empty()) {
        Remove();
        return;
      }
      for (SquaddieCard* card : *drawn) {
        cardsGiven.emplace_back(card);
        // One amount serves all the cards: each pass draws it anew and the last draw stands.
        rewardAmount = Drawn(cardsAmount);
      }
      return;
    }
    case BubbleType::Gold:
      rewardAmount = Drawn(goldAmount);
      return;
    case BubbleType::Gem:
      rewardAmount = Drawn(gemsAmount);
      return;
    case BubbleType::Seasonal:
      rewardAmount = Drawn(seasonalCurrencyAmount);
      return;
    case BubbleType::Key:
    case BubbleType::Blister:
      rewardAmount = 1;
      return;
  }
}

void BubbleScript::GoTo(const engine::Object& destination, float time) {
  if (BubbleManager* spawner = BubbleManager::instance.get()) spawner->StopSpawn();
  engine::Transform& t = transform();
  // The offset is a whole number from -150 to -101, so a bubble at height 0 swings between 0 and
  // some point down to -150. The swing loops without end; the sideways move decides when the
  // crossing is over.
  const float bob = t.localPosition().y + static_cast<float>(engine::Random::Range(-150, -100));
  tweenY = engine::DOLocalMoveY(t, bob, engine::Random::Range(1.0f, 2.0f))
               .SetEase(engine::Ease::InOutQuad)
               .SetLoops(-1, engine::LoopType::Yoyo);
  engine::Ref<BubbleScript> self(this);
  // The callback holds a handle instead of a raw pointer, because the bubble may be gone when it
  // runs; the spawner is restarted in either case.
  tweenX = engine::DOLocalMoveX(t, destination.transform().localPosition().x, time).OnComplete([self] {
    if (BubbleManager* spawner = BubbleManager::instance.get()) spawner->StartSpawn();
    if (BubbleScript* bubble = self.get()) bubble->Remove();
  });
}

void BubbleScript::ShowRewardedVideo(const std::string& placementId) {
  engine::Ref<BubbleScript> self(this);
  RewardedButton::ShowRewardedVideo(placementId, [self](bool watched) {
    // A watched video has already opened the popup and ended the crossing, which removes the bubble.
    if (!watched)
      if (BubbleManager* spawner = BubbleManager::instance.get()) spawner->StartSpawn();
    if (BubbleScript* bubble = self.get()) bubble->Remove();
  });
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  // Holds the crossing while the video is up, since reaching the far side would remove the bubble
  // before its reward is shown. RewardedClosed lets it go on.
  tweenX.Pause();
  tweenY.Pause();
  Burst();
}

void BubbleScript::CollectReward() {
  RewardedButton::CollectReward();
  // Has to come before the tweens are completed: the popup copies the reward from this bubble, and
  // the end of the crossing removes it.
  if (BubbleManager* spawner = BubbleManager::instance.get()) spawner->OpenPopup(*this);
  tweenX.Complete();
  tweenY.Complete();
}

void BubbleScript::RewardedClosed() {
  RewardedButton::RewardedClosed();
  tweenX.Play();
  tweenY.Play();
}

void BubbleScript::Collect() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  Burst();
  Remove();
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(amount, 1.0f, CurrencyType::Soft, false, nullptr, true);
  // The crossing is not waited for here. Should its end call StartSpawn as well, that call
  // replaces the schedule, so there is still just one.
  if (BubbleManager* spawner = BubbleManager::instance.get()) spawner->StartSpawn();
}

void BubbleScript::Burst() {
  engine::ParticleSystem* burst = collectParticules.get();
  if (burst == nullptr) return;
  // Moved out to the bubble's parent so that the effect is not destroyed together with the bubble
  // and can play to its end.
  burst->object().SetParent(object().parent(), true);
  burst->Play();
}

void BubbleScript::Remove() {
  // Several paths can remove the same bubble, such as the video's answer after the completed
  // crossing, so a repeated call must do nothing.
  if (!object().isDestroying()) engine::Destroy(&object());
}

// ---- the reward ----

BubbleReward BubbleReward::Of(const BubbleScript& bubble) {
  // Copies the amount, sprite names and card handles, so nothing in the result refers back to the
  // bubble.
  return BubbleReward{bubble.bubbleType, bubble.rewardAmount, bubble.rewardSprites, bubble.cardsGiven};
}

void BubbleReward::Grant(engine::Object* from) const {
  using Type = BubbleScript::BubbleType;
  auto add = [&](CurrencyType currency) {
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->AddCurrency(rewardAmount, 0.0f, currency, false, from, true);
  };
  switch (bubbleType) {
    case Type::Card:
      // Each card gets the full amount: two cards and an amount of 5 add 5 to each. A card that no
      // longer exists is skipped.
      for (const auto& ref : cards)
        if (SquaddieCard* card = ref.get()) {
          card->UpdateCardInfos();
          card->AddExp(rewardAmount, from);
        }
      break;
    case Type::Gold:
      add(CurrencyType::Soft);
      break;
    case Type::Gem:
      add(CurrencyType::Hard);
      break;
    case Type::Seasonal:
      add(CurrencyType::Seasonal);
      break;
    case Type::Key:
      GoldRoomKeys::Add(1);
      break;
    case Type::Blister:
      engine::Log::Error("BubbleScript: this build cannot open card packs; the pack bubble grants nothing");
      break;
  }
  // Counted once per Grant, whatever the kind of bubble; the popup's collected flag is what keeps
  // it to one per opening.
  AchievementsManager::Report("POPPED_BUBBLES", 1);
}

}  // namespace game
