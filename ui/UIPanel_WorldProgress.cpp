/*
 * Fills the recap from the run's saved counters and the pending reward, then turns one accepted
 * press into progress and a return to the menu. OnEnable schedules the interstitial, while OnStart
 * does the filling and branches on GameManager::gameMode: Normal draws a bonus and checks the
 * loot-box slots, and SoloRun grants its listed rewards. The managers are reached through their
 * instances, and most steps are skipped when one is absent. Next and NextVideo both end in Leave,
 * which records the progress before it asks for the menu.
 */
#include "ui/UIPanel_WorldProgress.h"

#include <algorithm>
#include <cctype>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/LotteryReward.h"
#include "economy/SlotsFullPopUpManager.h"
#include "economy/RewardManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/device/Application.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/Zq/CoreManager.h"
#include "ui/MenuProgressWidgetManager.h"
#include "ui/SetShown.h"
#include "ui/TranslationManager.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_WorldProgress, UIPanel, "UIPanel_WorldProgress")
ENGINE_OPERATIONS(UIPanel_WorldProgress, ENGINE_OP(Next), ENGINE_OP(NextVideo))

void UIPanel_WorldProgress::Reflect(engine::FieldsBuilder<UIPanel_WorldProgress>& b) {
  // bonusReward is not registered here, because OnStart sets it by a random draw.
  b.Field("title", &UIPanel_WorldProgress::title)
      .Field("goldFoundTitle", &UIPanel_WorldProgress::goldFoundTitle)
      .Field("goldFound", &UIPanel_WorldProgress::goldFound)
      .Field("enemiesKilled", &UIPanel_WorldProgress::enemiesKilled)
      .Field("timeSurvived", &UIPanel_WorldProgress::timeSurvived)
      .Field("currentWorld", &UIPanel_WorldProgress::currentWorld)
      .Field("bonusRewardTitle", &UIPanel_WorldProgress::bonusRewardTitle)
      .Field("bonusRewardAmount", &UIPanel_WorldProgress::bonusRewardAmount)
      .Field("goldIcons", &UIPanel_WorldProgress::goldIcons)
      .Field("currencyIcons", &UIPanel_WorldProgress::currencyIcons)
      .Field("rewards", &UIPanel_WorldProgress::rewards)
      .Field("potentialRewards", &UIPanel_WorldProgress::potentialRewards)
      .Field("warningOverlay", &UIPanel_WorldProgress::warningOverlay)
      .Field("rewardCollected", &UIPanel_WorldProgress::rewardCollected)
      .Field("bonusRewardParent", &UIPanel_WorldProgress::bonusRewardParent)
      .Field("bonusRewardCollected", &UIPanel_WorldProgress::bonusRewardCollected)
      .Field("loading", &UIPanel_WorldProgress::loading)
      .Field("fxCard", &UIPanel_WorldProgress::fxCard)
      .Field("fxGlow", &UIPanel_WorldProgress::fxGlow)
      .Field("bonusRewardImage", &UIPanel_WorldProgress::bonusRewardImage)
      .Field("nextButton", &UIPanel_WorldProgress::nextButton)
      .Field("rewardedButtonBonusReward", &UIPanel_WorldProgress::rewardedButtonBonusReward)
      .Field("slotsFullPopUp", &UIPanel_WorldProgress::slotsFullPopUp)
      .Field("shallManageSlotsFullInGame", &UIPanel_WorldProgress::shallManageSlotsFullInGame);
}

namespace {

using namespace RunKeys;

// An unbound label is skipped, so callers pass their references without checking them.
void SetText(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (engine::TextBase* t = text.get()) t->text = value;
}

// The English wording, translated when the table knows it.
void SetTranslated(const engine::Ref<engine::TextBase>& text, const std::string& value) {
  if (engine::TextBase* t = text.get()) WriteTranslated(*t, value);
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char holding a non-ASCII byte can be.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Walks the reflected name table and returns the first name with this value; a value that is not
// in the table gives an empty view.
template <class E>
std::string_view EnumName(E value) {
  for (const auto& [name, v] : engine::EnumNames<E>::Names())
    if (v == value) return name;
  return {};
}

void OpenRecapInterstitial(bool endlessRecap) {
  using RUZURE::ADNAME;
  // Either condition is enough to go on: the "oppo" channel on any platform, or iOS on any
  // channel.
  if (Zq::CoreManager::Instance()->GetChannel() != "oppo" && engine::Application::Platform() != "iOS") return;
  // The mode is read when the delay has run out, not when the panel was enabled; only endlessRecap
  // is carried over from that moment.
  switch (GameManager::gameMode) {
    case GameMode::Normal:
      return RUZURE::AdManager::Instance().OpenAd(ADNAME::sign_game);
    case GameMode::SoloRun:
      return RUZURE::AdManager::Instance().OpenAd(ADNAME::game_fail);
    case GameMode::GoldRoom:
      return RUZURE::AdManager::Instance().OpenAd(ADNAME::extra_fail);
    case GameMode::Endless:
      // An endless run outside double mode opens the ad only from its recap panel, so another
      // panel enabled during the run opens none.
      if (GameManager::isDoubleMode || endlessRecap) RUZURE::AdManager::Instance().OpenAd(ADNAME::extra_fail);
      return;
  }
}

}  // namespace

void UIPanel_WorldProgress::OnEnable() {
  // In Normal mode OnStart writes the world's name to this same label.
  if (GameManager::isDoubleMode) SetText(currentWorld, "裂变模式");
  const bool endlessRecap = PanelName == UIPanelName::ENDLESS_RECAP;
  // The callback captures a plain bool and not the panel, so it can still run after the panel has
  // been destroyed.
  engine::Tweens::DelayedCall(
      kInterstitialDelay, [endlessRecap] { OpenRecapInterstitial(endlessRecap); }, true);
}

void UIPanel_WorldProgress::OnStart() {
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  // Readiness is sampled once here, so an ad that becomes ready later does not bring the bonus
  // block back.
  SetShown(bonusRewardParent, ads.IsAdReady(ads.GetAdName(kBonusPlacement)));

  const LevelController* level = LevelController::Instance.get();
  // A gold room stops here: only the bonus block's visibility has been set, and no label, counter
  // or reward is filled in.
  if (level && level->isGoldRoom) return;

  if (GameManager::isSeasonalVariant) {
    const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
    // Each name stands only when the table holds it as a translation already.
    const TranslationManager* translation = TranslationManager::instance.get();
    auto known = [translation](const std::string& name) {
      return translation ? translation->GetLanguage(name) : std::string();
    };
    // The lower-cased enum names are the lookup keys, with the event on the first line and the
    // mode on the second. The line break stays even when a lookup comes back empty, and without a
    // season manager the whole title is cleared.
    SetText(title, season ? known(LowerCase(EnumName(season->currentSeasonalEventType))) + "\n" +
                                known(LowerCase(GameModeName(GameManager::gameMode)))
                          : std::string());
  }

  if (GameManager::gameMode == GameMode::Normal) {
    if (MenuProgressWidgetManager* strip = MenuProgressWidgetManager::Instance.get()) strip->Initialize();
    if (engine::TextBase* world = currentWorld.get()) {
      // The star in the translated wording marks the place of the number, so each language can put
      // it where it belongs. The stored theme is shown one higher: theme 2 turns "WORLD *" into
      // "WORLD 3". A wording without a star is written as it is.
      std::string value = WriteTranslated(*world, "WORLD *");
      const std::size_t star = value.find('*');
      if (star != std::string::npos)
        value.replace(star, 1, std::to_string(LevelManager::GetPlayerPrefCurrentTheme() + 1));
      world->text = value;
    }
    // Comes after the ad check above and overrides it: at cumulative level 0 the bonus block is
    // hidden even when a video is ready.
    if (LevelManager::GetPlayerPrefCumulativeLevel() == 0) SetShown(bonusRewardParent, false);
    // An empty list leaves the bonus picture and labels as they are. The drawn index has to stay
    // below the size, so three rewards allow 0, 1 or 2.
    if (!potentialRewards.empty()) {
      bonusReward = potentialRewards[static_cast<size_t>(
          engine::Random::Range(0, static_cast<int>(potentialRewards.size())))];
      if (const LotteryReward* bonus = bonusReward.get()) {
        if (engine::Image* image = bonusRewardImage.get()) image->sprite = bonus->renderSprite;
        SetTranslated(bonusRewardTitle, bonus->title);
        SetText(bonusRewardAmount, "x" + std::to_string(bonus->quantity));
      }
    }
    ManageFullSlots();
  }

  FillGoldFound();
  // ModeKey makes the key depend on the mode being played, and a counter with no stored value
  // shows as 0.
  SetText(enemiesKilled, std::to_string(ZqPlayerPrefs::GetInt(GameManager::ModeKey(kEnemiesKilled), 0)));
  const GameManager* run = GameManager::Instance.get();
  SetText(timeSurvived, UIController::FloatToTime(run ? run->timeSinceSessionStarted : 0.0f, "#00:00"));
  FillRewards();
}

// Has three outcomes: no overlay when the reward needs no slot or one is free, overlay and popup
// when the panel handles full slots itself, or the box's title stored for later. It reads the
// pending reward, so that must still be set in RewardManager when OnStart runs.
void UIPanel_WorldProgress::ManageFullSlots() {
  const LootBoxesManager* boxes = LootBoxesManager::instance.get();
  const RewardManager* rewards = RewardManager::Instance.get();
  const LotteryReward* won = rewards ? rewards->reward.get() : nullptr;
  // Only a won box needs a slot: any other reward of the room never waits for the full-slots popup.
  const bool boxWaits = won && won->type == CollectibleType::Lootbox && RewardManager::BriefcaseSize(won->title);
  // A missing loot-box manager or reward also ends here, so the overlay is hidden rather than left
  // in its scene state.
  if (!boxes || !boxes->AreSlotsFull() || !boxWaits) {
    SetShown(warningOverlay, false);
  } else if (shallManageSlotsFullInGame) {
    SetShown(warningOverlay, true);
    if (engine::Object* popup = slotsFullPopUp.get()) Juicy::JuicyPopup::OpenOn(*popup);
  } else {
    SetShown(warningOverlay, false);
    // Reaching this branch means boxWaits is true, so won cannot be null. The box is handed over
    // by its title alone, under the key that SlotsFullPopUpManager defines.
    engine::SettingsStore::Current().SetString(SlotsFullPopUpManager::kExtraLootBox, won->title);
  }
}

void UIPanel_WorldProgress::FillGoldFound() {
  // Without the amount label, the icons and the title are left alone too.
  if (!goldFound) return;
  if (GameManager::gameMode != GameMode::Normal) {
    const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
    // The event's enum value doubles as its index in currencyIcons: event 2 uses entry 2, while a
    // plain run or a missing season manager uses entry 0.
    const size_t event = season ? static_cast<size_t>(season->currentSeasonalEventType) : 0;
    const bool seasonal = GameManager::isSeasonalVariant;
    const size_t icon = seasonal ? event : 0;
    for (const auto& ref : goldIcons) {
      engine::Image* image = ref.get();
      if (image == nullptr) continue;
      // An index past the end of the list keeps the picture the icon already has.
      if (icon < currencyIcons.size()) image->sprite = currencyIcons[icon];
      if (seasonal) image->transform().SetLocalScale(glm::vec3(1.25f));
    }
    const CurrencyManager* wallet = CurrencyManager::Instance.get();
    SetTranslated(goldFoundTitle, seasonal
                                      ? (wallet ? wallet->seasonalCurrencyName : std::string()) + " found"
                                      : "Gold found");
  }
  SetText(goldFound, std::to_string(ZqPlayerPrefs::GetInt(GameManager::ModeKey(kGoldFound), 0)));
}

// Normal mode only displays the pending reward, in the first row, while SoloRun grants and
// displays one reward per row. Other modes leave the rows untouched.
void UIPanel_WorldProgress::FillRewards() {
  if (GameManager::gameMode == GameMode::Normal) {
    const RewardManager* manager = RewardManager::Instance.get();
    const LotteryReward* pending = manager ? manager->reward.get() : nullptr;
    if (rewards.empty() || pending == nullptr) return;
    if (engine::Image* image = rewards.front().rewardImage.get()) image->sprite = pending->renderSprite;
    SetTranslated(rewards.front().rewardTitle, pending->title);
    return;
  }
  if (GameManager::gameMode != GameMode::SoloRun) return;
  RewardManager* manager = RewardManager::Instance.get();
  for (size_t i = 0; i < rewards.size(); ++i) {
    RewardSetup& row = rewards[i];
    // Rows and rewards are paired by index. With three rows and two rewards the third row is
    // hidden; with two rows and three rewards the third reward is neither shown nor granted.
    LotteryReward* reward = i < potentialRewards.size() ? potentialRewards[i].get() : nullptr;
    // A row without a reward grants nothing and stays out of sight.
    if (reward == nullptr) {
      // The casts give the list a single element type. A null reference stays null through the
      // cast and is skipped by the check below.
      for (engine::Component* part : {static_cast<engine::Component*>(row.rewardImage.get()),
                                      static_cast<engine::Component*>(row.rewardTitle.get()),
                                      static_cast<engine::Component*>(row.rewardQuantity.get())})
        if (part) part->object().SetActive(false);
      continue;
    }
    if (manager) {
      // The claim follows its own SetReward within the same pass, because the manager holds one
      // reward at a time and the next row replaces it.
      manager->SetReward(reward, false);
      manager->ClaimReward(false);
    }
    if (engine::Image* image = row.rewardImage.get()) image->sprite = reward->renderSprite;
    SetTranslated(row.rewardTitle, reward->title);
    SetText(row.rewardQuantity, std::to_string(reward->quantity));
  }
}

void UIPanel_WorldProgress::Next() {
  // Goes by the scene object's name and not by PanelName, so renaming that object would drop this
  // ad.
  if (object().name() == kEndlessRecapObject)
    RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::activity_win);
  Leave();
}

void UIPanel_WorldProgress::NextVideo() {
  Leave();
}

void UIPanel_WorldProgress::Leave() {
  // NextVideo passes through this check as well, so whichever control is used first is the one
  // that counts.
  if (engine::Button* button = nextButton.get()) {
    // The first press leaves; the scene is gone before a second one could count.
    if (!button->interactable) return;
    button->interactable = false;
  }
  bool reset = false;
  if (GameManager::gameMode == GameMode::Normal) {
    LevelController* level = LevelController::Instance.get();
    // Finishing the last room raises the level and asks the menu for a reset; any other room only
    // switches to the next one and leaves reset false.
    if (level && level->IsLastRoom()) {
      if (LevelManager* levels = LevelManager::Instance.get()) levels->LevelUp();
      reset = true;
    } else if (level) {
      level->SwitchRoom();
    }
    // Both flags describe the room just left, so they are cleared before the next one is entered.
    ZqPlayerPrefs::SetInt(kHasClearedRoom, 0);
    ZqPlayerPrefs::SetInt(kRoomRewardClaimed, 0);
  }
  // Stays last, because the level and room changes above must be made before the scene is left.
  // Modes other than Normal come straight here with reset false.
  if (GameManager* run = GameManager::Instance.get()) run->BackToMainMenu(reset);
}

}  // namespace game
