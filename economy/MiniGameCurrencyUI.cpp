/*
 * Pays out the currency of a finished level, with a swinging needle that sets the multiplier of
 * the rewarded collect. OnEnable passes the temporary currency to Init, which starts the needle;
 * its tween updates currentMultiplicator through SetAngleNeedle. The normal collect pays the plain
 * amount and the rewarded one multiplies it first. Both add to the mode's gold-found total and end
 * in Bank, which moves the temporary currency into the wallet.
 */
#include "economy/MiniGameCurrencyUI.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/device/Application.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "flow/GameManager.h"
#include "flow/HelicopterController.h"
#include "flow/LevelController.h"
#include "flow/RunKeys.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/TJ.h"
#include "publisher/Zq/CoreManager.h"
#include "shop/VIPManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(MiniGameCurrencyUI, engine::Component, "MiniGameCurrencyUI")
ENGINE_OPERATIONS(MiniGameCurrencyUI, ENGINE_OP(CollectCurrencyNormal), ENGINE_OP(PressReward),
                  ENGINE_OP(ContinueReward), ENGINE_OP(CollectCurrencyRewarded))

namespace {

constexpr float kRestartDelay = 1.5f;
constexpr float kSignGameDelay = 0.8f;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::TextBase>& text, int value) {
  if (engine::TextBase* t = text.get()) t->text = std::to_string(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->interactable = on;
}

}  // namespace

void MiniGameCurrencyUI::Reflect(engine::FieldsBuilder<MiniGameCurrencyUI>& b) {
  b.Field("buttonNormalCollect", &MiniGameCurrencyUI::buttonNormalCollect)
      .Field("normalButton", &MiniGameCurrencyUI::normalButton)
      .Field("normalCurrency", &MiniGameCurrencyUI::normalCurrency)
      .Field("buttonRewardedCollect", &MiniGameCurrencyUI::buttonRewardedCollect)
      .Field("rewaButton", &MiniGameCurrencyUI::rewaButton)
      .Field("rewardedCurrency", &MiniGameCurrencyUI::rewardedCurrency)
      .Field("pivotNeedle", &MiniGameCurrencyUI::pivotNeedle)
      .Field("adIcon", &MiniGameCurrencyUI::adIcon)
      .Field("rangeAngle", &MiniGameCurrencyUI::rangeAngle)
      .Field("timeNeedleMove", &MiniGameCurrencyUI::timeNeedleMove)
      .Field("easeMoveNeedle", &MiniGameCurrencyUI::easeMoveNeedle)
      .Field("freeForVIP", &MiniGameCurrencyUI::freeForVIP)
      .Field("listMultiplicator", &MiniGameCurrencyUI::listMultiplicator)
      .Field("delayCollectDisplay", &MiniGameCurrencyUI::delayCollectDisplay);
}

// The name of the scene object selects the ad placement, so renaming a screen there changes which
// ad is asked for.
std::string MiniGameCurrencyUI::PlacementName() const {
  if (object().name() == kBonusLevelScreen) return "X5_Currency_BonusLevel";
  if (object().name() == kEndlessScreen) return "X3_Currency_Endless";
  return "X3_Currency_SuccessLevel";
}

bool MiniGameCurrencyUI::FreeForThisPlayer() const {
  const VIPManager* vip = VIPManager::Instance.get();
  return freeForVIP && vip && vip->isVIP;
}

void MiniGameCurrencyUI::OnEnable() {
  const LevelController* level = LevelController::Instance.get();
  if (!(level && level->isGoldRoom)) {
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    Init(wallet ? wallet->TMPCurrency : 0);
  }
  if (engine::AudioSource* sound = object().GetComponent<engine::AudioSource>()) sound->Play();
  if (object().name() == kBonusLevelScreen)
    Invoke("SignGameAd", kSignGameDelay, [] {
      const bool shown =
          Zq::CoreManager::Instance()->GetChannel() == "oppo" || engine::Application::Platform() == "iOS";
      if (shown && GameManager::gameMode == GameMode::Normal)
        RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::sign_game);
    });
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  AdState = ads.IsAdReady(ads.GetAdName(PlacementName()));
}

// The rewarded text starts from the first zone's multiplier, or 1 without zones: a first zone of 3
// and an amount of 50 show 150. With an amount of 0 the needle is not started.
void MiniGameCurrencyUI::Init(int normalAmount) {
  SetInteractable(normalButton, true);
  SetInteractable(rewaButton, true);
  basicAmount = normalAmount;
  SetText(normalCurrency, basicAmount);
  SetText(rewardedCurrency,
          (listMultiplicator.empty() ? 1 : listMultiplicator.front().multiplicator) * basicAmount);
  if (engine::Object* rewarded = buttonRewardedCollect.get()) {
    rewarded->transform().SetLocalScale(glm::vec3(1.0f));
    rewarded->SetActive(AdState);
  }
  if (basicAmount > 0) StartRewardedGame();
  SetShown(adIcon, !FreeForThisPlayer());
}

void MiniGameCurrencyUI::StartRewardedGame() {
  SetShown(buttonNormalCollect, false);
  // The plain collect button comes back only after the delay, leaving the rewarded one alone at
  // first. For a player with the free reward it is not scheduled at all.
  if (!FreeForThisPlayer())
    Invoke("DisplayCollectNormal", delayCollectDisplay, [this] { DisplayCollectNormal(); });
  currentAngle = rangeAngle.x;
  SetAngleNeedle();
  // Ends the needle of an earlier Init; otherwise two endless tweens would both write
  // currentAngle.
  idMoveNeedle.Kill();
  idMoveNeedle = engine::Tweens::To([this] { return currentAngle; }, [this](float a) { currentAngle = a; },
                                    rangeAngle.y, timeNeedleMove)
                     .SetEase(easeMoveNeedle)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetTarget(this)
                     .OnUpdate([this] { SetAngleNeedle(); });
}

// Each range holds its upper bound in x and its lower in y, both excluded: (90, 45) matches 60 but
// not 45. The break leaves only the inner loop, so a later zone wins an overlap: with (90, 45) for
// 2 and (60, 30) for 3, an angle of 50 gives 3. No match gives 1.
int MiniGameCurrencyUI::MultiplierAt(float angle) const {
  int multiplier = 1;
  for (const multiplicatorAngle& zone : listMultiplicator)
    for (const glm::vec2& range : zone.angle)
      if (range.x > angle && angle > range.y) {
        multiplier = zone.multiplicator;
        break;
      }
  return multiplier;
}

void MiniGameCurrencyUI::SetAngleNeedle() {
  if (engine::Object* pivot = pivotNeedle.get())
    pivot->transform().SetLocalEulerAngles({0.0f, 0.0f, currentAngle});
  const int multiplier = MultiplierAt(currentAngle);
  // Called at every step of the needle; this return limits the haptic, the pop and the new text to
  // the moments when the multiplier changes.
  if (multiplier == currentMultiplicator) return;
  currentMultiplicator = multiplier;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  engine::TextBase* text = rewardedCurrency.get();
  if (!text) return;
  idScaleRewardedText.Kill();
  engine::Transform& pop = text->transform();
  idScaleRewardedText =
      engine::DOScale(pop, 1.1f, 0.05f).OnComplete([&pop] { engine::DOScale(pop, 1.0f, 0.05f); });
  text->text = std::to_string(currentMultiplicator * basicAmount);
}

void MiniGameCurrencyUI::DisplayCollectNormal() {
  SetShown(buttonNormalCollect, true);
}

// OnEnable sets AdState after Init has run, so a rewarded button that Init left hidden is shown
// here once AdState is true.
void MiniGameCurrencyUI::OnUpdate() {
  if (FreeForThisPlayer() || basicAmount <= 0) return;
  if (engine::Object* rewarded = buttonRewardedCollect.get(); rewarded && !rewarded->activeSelf())
    rewarded->SetActive(AdState);
}

void MiniGameCurrencyUI::Bank() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet)
    wallet->SwitchTMPtoTotalCurrency(
        0.0f, GameManager::gameMode == GameMode::Endless && GameManager::isSeasonalVariant
                  ? CurrencyType::Seasonal
                  : CurrencyType::Soft);
  // In Normal mode with a level, the needle's tween lives on until RestartLevel ends it 1.5 s
  // later; in the other cases it ends at once.
  if (GameManager::gameMode == GameMode::Normal && LevelController::Instance) {
    Invoke("RestartLevel", kRestartDelay, [this] { RestartLevel(); });
    if (UIController* ui = UIController::Instance.get()) SetShown(ui->pauseButton, true);
    if (HelicopterController* helicopter = HelicopterController::Instance.get()) helicopter->Transport();
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  } else {
    idMoveNeedle.Kill();
  }
}

void MiniGameCurrencyUI::CollectCurrencyNormal() {
  TJ::gameAward = 0;
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
  if (engine::Object* screen = object().parent()) screen->SetActive(false);
  // Adds to the mode's running total, so 120 stored and 50 collected make 170. It comes before
  // Bank because it still reads the member basicAmount.
  const std::string goldFound = GameManager::ModeKey(RunKeys::kGoldFound);
  ZqPlayerPrefs::SetInt(goldFound, ZqPlayerPrefs::GetInt(goldFound, 0) + basicAmount);
  // The collect may end this screen's scene object; what follows reads only statics and services.
  Bank();
  using RUZURE::ADNAME;
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  switch (GameManager::gameMode) {
    case GameMode::SoloRun:
      ads.OpenAd(ADNAME::game_win);
      TJ::Self_solo();
      break;
    case GameMode::Endless:
      TJ::Self_endless();
      break;
    case GameMode::GoldRoom:
      ads.OpenAd(ADNAME::extra_win);
      TJ::Self_bonus();
      break;
    case GameMode::Normal:
      ads.OpenAd(ADNAME::level_win);
      break;
  }
}

// Freezes the needle, and with it currentMultiplicator, at the value the player stopped on. It is
// paused rather than killed so that ContinueReward can move it on.
void MiniGameCurrencyUI::PressReward() {
  idMoveNeedle.Pause();
}

void MiniGameCurrencyUI::ContinueReward() {
  idMoveNeedle.Play();
}

void MiniGameCurrencyUI::CollectCurrencyRewarded() {
  if (engine::Object* screen = object().parent()) screen->SetActive(false);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
  // The temporary currency must be multiplied before Bank moves it into the wallet. With 50
  // collected at a multiplier of 3, the gold-found total below also grows by 150.
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->MultiplicateTMPCurrency(static_cast<float>(currentMultiplicator));
  const std::string goldFound = GameManager::ModeKey(RunKeys::kGoldFound);
  ZqPlayerPrefs::SetInt(goldFound, ZqPlayerPrefs::GetInt(goldFound, 0) + currentMultiplicator * basicAmount);
  Bank();
}

// Ends the endless needle tween that Bank leaves running in Normal mode.
void MiniGameCurrencyUI::RestartLevel() {
  idMoveNeedle.Kill();
}

}  // namespace game
