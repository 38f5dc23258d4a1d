#pragma once
// The opening show of a pack, shared by the loot boxes and the card packs: the pack arrives, opens on a
// tap (a loot box) or tears under a held finger (a card pack), then its content comes out one unit at a
// time (each copy one experience point of the unit's card), then the gems, then the gold, each granted as
// it is revealed. Taps hurry the show; once the recap is done a last tap closes it.
#include <map>
#include <string>
#include <vector>

#include "economy/PackDraw.h"
#include "economy/RecapElementLootBox.h"
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class CurrencyCard;
class LootBoxRecapPopUpManager;
class SquaddieCard;
class UIPanel;

// The animated model of one pack kind; its clips call the effect operations below.
class LootboxAnimationEvents : public engine::Component {
 public:
  ENGINE_TYPE(LootboxAnimationEvents)

 public:
  static void Reflect(engine::FieldsBuilder<LootboxAnimationEvents>& b);

  engine::Ref<engine::Animator> m_Animator;
  std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
  engine::Ref<engine::AudioSource> m_AudioSource;
  std::vector<engine::AudioClip> Sounds;
  int state = 0;

  void PlayAnimation_Arrive() { PlayAnimation("Arrive"); }
  void PlayAnimation_Open() { PlayAnimation("Open"); }
  void PlayAnimation_NextCard();
  void PlayAnimation_LastCard() { PlayAnimation("Last Card"); }
  void PlayAnimation_Close() { PlayAnimation("Close"); }
  void PlayAnimation(const std::string& name);
  void PlayParticleSystem(int index);
  void StopParticleSystem(int index);
  void PlaySound(int index);
  void Vibrate();
  // The state last asked for, for the show's order of animations.
  std::vector<std::string> played;
};

class PackOpeningShow : public engine::Component {
 public:
  ENGINE_TYPE(PackOpeningShow)

 public:
  static void Reflect(engine::FieldsBuilder<PackOpeningShow>& b);

  static constexpr float kFlightTarget[3] = {-256.0f, 512.0f, 0.0f};
  static constexpr float kGaugeSeconds = 2.0f;
  static constexpr float kOpenWait = 0.25f;

  engine::Ref<engine::Object> openPopup;
  engine::Ref<LootboxAnimationEvents> currentModel;
  engine::Ref<SquaddieCard> popUpSquaddieCard;
  engine::Ref<engine::TextBase> cardsCount;
  engine::Ref<CurrencyCard> popUpCurrencyCard;
  engine::Ref<engine::TextBase> currencyCount;
  std::string hardCurrencySprite;
  std::string softCurrencySprite;
  engine::AudioClip openPopUpSound;
  engine::AudioClip openSound;  // the box's opening, or the pack's tear
  engine::AudioClip unboxingSound;
  engine::Ref<engine::Object> LootRecap;
  engine::Ref<engine::Object> parentrecap;
  engine::Ref<RecapElementLootBox> recap_Prefab;
  engine::Ref<engine::Object> ground;
  engine::Ref<engine::Object> ContinueRecapText;
  engine::Ref<engine::Object> tapToContinue;
  float timeIdleBeforTapHint = 4.0f;
  float cardOutOfBoxDuration = 1.0f;
  engine::Ease cardOutOfBoxEase = engine::Ease::InOutCubic;
  float timer = 0.0f;
  float tapTimer = 0.0f;
  bool hasFinished = false;
  bool isUnboxing = false;
  int steps = 0;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Tween expTween;
  int expGiven = 0;
  int lastExpGiven = 0;
  CardList similarSquaddieCards;
  bool canShowHint = false;
  engine::Tween tapToContinueTween;
  bool canSkip = false;
  bool canClose = false;
  // The recap list shown at the end; the entries it may double are handed to it (the gold entry is not).
  engine::Ref<LootBoxRecapPopUpManager> recapPopUpManager;

  void OnCreate() override;

  void Skip();
  void CanClose();
  void ShowTapHint();

 protected:
  // What the pack holds for this opening.
  virtual CardList& Cards() { return noCards_; }
  virtual int SoftCurrency() const { return 0; }
  virtual int HardCurrency() const { return 0; }
  virtual bool IsLootBox() const { return true; }
  virtual void ReportOpened() {}
  // The models of both kinds, hidden at each opening.
  virtual std::vector<LootboxAnimationEvents*> AllModels() const { return {}; }

  // Steps 1 to 5 of an opening shared by both kinds: the flags, the content count, the previous recap.
  void PrepareOpening();
  void StartShow();
  engine::Routine Unboxing();

 private:
  engine::Routine Wait(float seconds);
  engine::Routine WaitForTap();
  void ArmTapHint();
  void CancelTapHint();
  void PlayReveal(bool first);
  void FlyOut(engine::Object& card);
  void RevealCurrency(bool gems, int amount);
  CardList noCards_;
  void AddRecap(const RecapElementLootBox::Type& type, SquaddieCard* card, int count, const std::string& picture,
                const std::string& name, bool soft, bool listed);
};

}  // namespace game
