/*
 * Drives a room from its start to its hand-off. The start restores the once-only flags from the
 * saved cleared flag, then sets up the widgets and the floor. After that the update polls the
 * clearing condition of some room types and calls RoomClearedCallback, which may run again on
 * later frames. The has... flags and eventSend keep its finished steps from repeating, while steps
 * that could not complete yet are tried again. The lottery runs as a routine beside it and ends by
 * pausing the game.
 */
#include "economy/LotteryManager.h"
#include "flow/RoomController.h"

#include "combat/EnemiesManager.h"
#include "core/AudioManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/kernel/Find.h"
#include "engine/ui/Text.h"
#include "engine/media/Renderer.h"
#include "flow/GameManager.h"
#include "flow/GateDate.h"
#include "flow/HelicopterController.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "flow/ZoneController.h"
#include "publisher/GameLog.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/SDKEventManager.h"
#include "squad/CollectibleController.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(RoomController, engine::Component, "RoomController")

namespace {

using namespace RunKeys;

// The cleared flag is a run key like the others: bare in Normal mode, under the mode's name otherwise, so
// that a solo or endless run never marks the saved Normal room as cleared.
int HasClearedRoom() {
  return ZqPlayerPrefs::GetInt(GameManager::ModeKey(kHasClearedRoom), 0);
}

// An unset handle is skipped, so a room may lack any of these objects.
void SetActive(const engine::Ref<engine::Object>& ref, bool active) {
  if (engine::Object* o = ref.get()) o->SetActive(active);
}

// Takes a handle to an object or to a component; for a component it switches the owning object.
// The choice is made at compile time because the two types offer different calls.
template <class R>
void Show(const R& ref, bool shown) {
  auto* target = ref.get();
  if (!target) return;
  if constexpr (std::is_base_of_v<engine::Component, std::remove_pointer_t<decltype(target)>>)
    target->object().SetActive(shown);
  else
    target->SetActive(shown);
}

template <class R>
void EnableText(const R& ref, bool enabled) {
  if (auto* text = ref.get()) text->SetEnabled(enabled);
}

// The handle may point at the lottery itself or at an object that carries one; the result is null
// when neither is found.
template <class R>
LotteryManager* LotteryOf(const R& ref) {
  auto* target = ref.get();
  if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(target)>>, LotteryManager>)
    return target;
  else
    return target ? target->template GetComponent<LotteryManager>() : nullptr;
}

}  // namespace

// The progress flags, such as hasTriggerLottery and eventSend, are not bound here: they are run
// state, set by the code below.
void RoomController::Reflect(engine::FieldsBuilder<RoomController>& b) {
  b.Field("roomType", &RoomController::roomType);
  b.Field("ID", &RoomController::ID);
  b.Field("shallTriggerLottery", &RoomController::shallTriggerLottery);
  b.Field("shallTriggerMinigame", &RoomController::shallTriggerMinigame);
  b.Field("shallCheckCoins", &RoomController::shallCheckCoins);
  b.Field("shallPlayRoomSuccessSound", &RoomController::shallPlayRoomSuccessSound);
  b.Field("enemyTriggerThreshold", &RoomController::enemyTriggerThreshold);
  b.Field("enemiesManager", &RoomController::enemiesManager);
  b.Field("respawn", &RoomController::respawn);
  b.Field("extractionPoint", &RoomController::extractionPoint);
  b.Field("lotteryType", &RoomController::lotteryType);
  b.Field("Obstacles", &RoomController::Obstacles);
  b.Field("Spawners", &RoomController::Spawners);
  b.Field("navMeshEndless", &RoomController::navMeshEndless);
  b.Field("navMeshDouble", &RoomController::navMeshDouble);
  b.Field("meshRederer", &RoomController::meshRederer);
}

// Without a level no room is current, so OnUpdate does nothing.
bool RoomController::IsCurrent() const {
  LevelController* level = LevelController::Instance.get();
  return level && level->currentRoom.get() == this;
}

// Of the eight draws, floors 0 and 1 get three each and floors 2 and 3 one each, so the last two
// are rarer.
int RoomController::GetRange() {
  int r = engine::Random::Range(0, 8);
  if (r <= 2) return 0;
  if (r <= 5) return 1;
  return r == 6 ? 2 : 3;
}

// With 25 initial enemies and a threshold of 10 percent the share is 2.5, which rounds to 2; with
// 35 it is 3.5, which rounds to 4. Without a roster it is 0.
int RoomController::TriggerThreshold() const {
  EnemiesManager* roster = enemiesManager.get();
  int initial = roster ? roster->initialEnemiesAmount : 0;
  return engine::Mathf::RoundToInt(static_cast<float>(initial) * static_cast<float>(enemyTriggerThreshold) /
                                   100.0f);
}

void RoomController::OnStart() {
  LevelController* level = LevelController::Instance.get();
  const bool current = IsCurrent();
  if (GameManager::gameMode == GameMode::Normal && roomType != RoomType::Sandbox) {
    if (HasClearedRoom() == 0) {
      hasTriggerLottery = false;
      eventSend = false;
    } else if (HasClearedRoom() == 1 && current) {
      // Rebuilt cleared after a relaunch: the once-only effects already happened. The last room sets none,
      // so the call below ends the level again.
      if (!(level && level->IsLastRoom())) {
        hasCheckCoins = hasTriggerLottery = hasTriggerEnemies = hasPlayedRoomSuccessSound = true;
        // From room 1 on, the completion report and the saving of the cleared flag are skipped.
        // Room 0 keeps eventSend false and goes through that block again.
        eventSend = ZqPlayerPrefs::GetInt(kCurrentRoomIndex, 0) > 0;
      }
      // hasCalledHelico is left false on purpose of the rebuild: the helicopter has to be called
      // again for a room that is not the last.
      RoomClearedCallback();
    }
  }
  UIController* ui = UIController::Instance.get();
  if (ui) {
    ui->UpdateProgressBar();
    // The baseline shows the progress bar alone. It has to come before the switch, which changes
    // it for the current room's type.
    EnableText(ui->wavesText, false);
    Show(ui->bossWidget, false);
    Show(ui->endlessWidget, false);
    Show(ui->progressWidget, true);
  }
  if (current && roomType != RoomType::Sandbox) {
    switch (roomType) {
      case RoomType::Tuto:
        // OnUpdate makes the same call for this type; the once-only flags absorb the repeat.
        Invoke("RoomClearedCallback", 1.0f, [this] { RoomClearedCallback(); });
        break;
      case RoomType::Wave:
        if (ui) {
          // A wave room already cleared before a relaunch skips its opening animation.
          if (HasClearedRoom() == 0) Show(ui->waveRoomAnimation, true);
          EnableText(ui->wavesText, true);
        }
        break;
      case RoomType::Boss:
        if (ui) {
          Show(ui->progressWidget, false);
          Show(ui->bossWidget, true);
        }
        break;
      case RoomType::Shop: {
        GameManager* gm = GameManager::Instance.get();
        if (!gm || gm->CurrentGameState != GameState::PAUSED)
          Invoke("RoomClearedCallback", 0.125f, [this] { RoomClearedCallback(); });
        break;
      }
      case RoomType::Gold:
        if (ui) Show(ui->progressWidget, false);
        break;
      case RoomType::Endless:
        if (ui) {
          Show(ui->progressWidget, false);
          Show(ui->endlessWidget, true);
        }
        AchievementsManager::Report("ENDLESS_PLAYED_TWICE_DAILY", 1);
        break;
      default:
        break;
    }
    // Counted when the current room starts, not when it is cleared, and in whatever mode is being
    // played.
    AchievementsManager::Report("10_ROOMS_PLAYED_DAILY", 1);
    if (GameManager::gameMode == GameMode::SoloRun)
      AchievementsManager::Report("SOLORUN_PLAYED_TWICE_DAILY", 1);
  }
  GameLog::Log(std::string("当前是否倍增模式：") + (GameManager::isDoubleMode ? "True" : "False"));
  GateDate* gates = GateDate::Instance();
  // A missing gate table or an index past its end gives null, and the floor then keeps the
  // material it has.
  auto floorMaterial = [gates](size_t index) -> engine::Material* {
    return gates && index < gates->floorMat.size() ? gates->floorMat[index].get() : nullptr;
  };
  // The double mode clears the room of obstacles and spawners and swaps the navigation mesh to
  // match, then draws a floor at random.
  if (GameManager::isDoubleMode) {
    SetActive(Obstacles, false);
    SetActive(Spawners, false);
    SetActive(navMeshEndless, false);
    SetActive(navMeshDouble, true);
    if (engine::Material* floor = floorMaterial(static_cast<size_t>(GetRange())); floor && meshRederer)
      meshRederer->SetSharedMaterial(floor);
  } else if (Obstacles) {
    SetActive(Obstacles, true);
    SetActive(Spawners, true);
    SetActive(navMeshEndless, true);
    SetActive(navMeshDouble, false);
    // The ordinary floor is the last in the list: with five materials that is index 4, which
    // GetRange never draws. The empty check keeps size() - 1 from wrapping around.
    if (gates && !gates->floorMat.empty())
      if (engine::Material* floor = floorMaterial(gates->floorMat.size() - 1); floor && meshRederer)
        meshRederer->SetSharedMaterial(floor);
  }
}

bool RoomController::RoomCleared() const {
  EnemiesManager* roster = enemiesManager.get();
  return roster && roster->currentEnemiesAmount == 0;
}

void RoomController::OnUpdate() {
  if (!IsCurrent()) return;
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->CurrentGameState == GameState::PAUSED) return;
  EnemiesManager* roster = enemiesManager.get();
  switch (roomType) {
    case RoomType::Tuto:
    case RoomType::Shop:
      RoomClearedCallback();
      break;
    case RoomType::Normal:
    case RoomType::SoloRun:
      if (!roster) return;
      // Wakes the remaining enemies once per room: with 20 at the start and a threshold of 10
      // percent, when 2 or fewer are left.
      if (!hasTriggerEnemies && roster->currentEnemiesAmount <= TriggerThreshold() && gm->IsPlaying()) {
        roster->TriggerEnemies();
        hasTriggerEnemies = true;
      }
      if (roster->currentEnemiesAmount == 0) RoomClearedCallback();
      break;
    case RoomType::Wave: {
      // The first clearing saves the flag, so later frames, and a relaunch, come through here
      // without looking at the waves again.
      if (HasClearedRoom() != 0) {
        RoomClearedCallback();
        return;
      }
      if (!roster) return;
      int waves = static_cast<int>(roster->waves.size());
      if (UIController* ui = UIController::Instance.get())
        if (auto* text = ui->wavesText.get())
          text->text =
              roster->currentWaveIndex <= waves
                  ? "攻势 " + std::to_string(roster->currentWaveIndex + 1) + " / " + std::to_string(waves)
                  : std::string();
      // An enemy count of zero also occurs between waves, so it clears the room only when all
      // waves have spawned. An empty wave list passes this test.
      bool allSpawned = true;
      for (const EnemyWave& wave : roster->waves) allSpawned = allSpawned && wave.hasSpawn;
      if (roster->currentEnemiesAmount == 0 && allSpawned) RoomClearedCallback();
      break;
    }
    // Boss, Gold and Endless rooms are not polled; this class makes the call for them only from
    // OnStart, when a Normal run is rebuilt cleared.
    default:
      break;
  }
}

void RoomController::RoomClearedCallback() {
  // hasCheckCoins is set inside CheckCoins once no coin is left, so this repeats while coins are
  // still in the scene.
  if (shallCheckCoins && !hasCheckCoins) CheckCoins();
  if (shallPlayRoomSuccessSound && !hasPlayedRoomSuccessSound) {
    if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayRoomSuccessSound();
    hasPlayedRoomSuccessSound = true;
  }
  LevelController* level = LevelController::Instance.get();
  const int slot = level ? level->currentRoomIndex : 0;
  const bool last = level && level->IsLastRoom();
  // Saving, ending the level and reporting happen on the first pass; eventSend closes the block at
  // its end.
  if (!eventSend) {
    if (HasClearedRoom() == 0) {
      ZqPlayerPrefs::SetInt(GameManager::ModeKey(kHasClearedRoom), 1);
      if (roomType == RoomType::Wave) AchievementsManager::Report("WAVE_ROOM_COMPLETED", 1);
    }
    if (LevelManager::GetPlayerPrefCumulativeLevel() == 1 && slot == 2)
      engine::Log::Info("Would have requested store review");
    GameManager* gm = GameManager::Instance.get();
    if (last && gm && gm->CurrentGameState != GameState::LEVEL_SUCCESS && !level->isGoldRoom) {
      if (GameManager::gameMode == GameMode::Normal) {
        if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
          // The division must come before the transfer, or the undivided amount would reach the
          // total.
          wallet->DivideTMPCurrency(static_cast<float>(wallet->currencyDivider));
          wallet->SwitchTMPtoTotalCurrency(0.0f, CurrencyType::Soft);
        }
        // The reward is granted once per room: a relaunch on the level's recap ends the level again, but
        // must not pay the reward a second time.
        const std::string claimedKey = GameManager::ModeKey(kRoomRewardClaimed);
        LotteryReward* reward = slot < static_cast<int>(level->roomsSetup.size())
                                    ? level->roomsSetup[static_cast<size_t>(slot)].lotteryReward.get()
                                    : nullptr;
        RewardManager* rewards = RewardManager::Instance.get();
        // The key is written just before the grant. With no reward set for the slot, or no
        // RewardManager, it stays unwritten and the reward can still be claimed later.
        if (ZqPlayerPrefs::GetInt(claimedKey, 0) != 1 && reward && rewards) {
          ZqPlayerPrefs::SetInt(claimedKey, 1);
          rewards->SetReward(reward, false);
          rewards->ClaimReward(false);
        }
      }
      // Ends the level in other modes too; the currency transfer and the reward above belong to
      // Normal mode.
      gm->LevelSuccess();
    }
    if (GameManager::gameMode == GameMode::Normal)
      SDKEventManager::RoomComplete(LevelManager::GetPlayerPrefCumulativeLevel() + 1, slot);
    eventSend = true;
  }
  // The last room has nowhere to fly on to, so it gets neither lottery nor helicopter.
  if (last) return;
  if (shallTriggerLottery && !hasTriggerLottery) StartRoutine(TriggerLottery());
  HelicopterController* helicopter = HelicopterController::Instance.get();
  if (!helicopter) return;
  // A helicopter still maneuvering is left alone; hasCalledHelico stays false and a later call
  // tries again.
  if (!hasCalledHelico && !helicopter->isManeuvering) {
    if (ZoneController* zone = extractionPoint.get()) zone->object().SetActive(true);
    helicopter->GoToExtraction();
    hasCalledHelico = true;
  }
  // Calls again if the helicopter, though already called, is aiming at something other than this
  // room's landing zone.
  if (extractionPoint && hasCalledHelico && helicopter->currentTarget.get() != &extractionPoint->object())
    helicopter->GoToExtraction();
}

// Sends the coins to the first unit in the squad. Since it runs again until none remain, coins
// that appear later, or whose unit has left the squad, get a current target. With no squad it
// changes nothing and the flag stays false.
void RoomController::CheckCoins() {
  std::vector<CollectibleController*> coins;
  for (CollectibleController* pickup : engine::FindObjectsOfType<CollectibleController>())
    if (pickup->type == CollectibleType::Coin) coins.push_back(pickup);
  if (coins.empty()) {
    hasCheckCoins = true;
    return;
  }
  UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad || squad->units.empty()) return;
  for (CollectibleController* coin : coins) coin->targetUnit = squad->units.front();
}

engine::Routine RoomController::TriggerLottery() {
  // Set before the first wait, so that callbacks in the following second do not start a second
  // lottery. It also stays set when no lottery is found, so the search is not repeated.
  hasTriggerLottery = true;
  UIController* ui = UIController::Instance.get();
  LotteryManager* lottery = nullptr;
  if (ui && lotteryType == LotteryType::SquadUpgrade) lottery = LotteryOf(ui->squadUpgradeLottery);
  if (ui && lotteryType == LotteryType::SquadIncrement) lottery = LotteryOf(ui->squadIncrementLottery);
  if (!lottery) co_return;
  // The lottery may be destroyed during the wait below; the handle tells, where the raw pointer
  // could not.
  engine::Ref<LotteryManager> armed(lottery);
  lottery->shallRollOnEnable = true;
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  // The reroll depends on an ad, so its button is shown only if one is ready at this moment,
  // before the wait.
  bool rerollReady = ads.IsAdReady(ads.GetAdName("RerollUpgradeLottery"));
  if (engine::Object* reroll = lottery->rerollButton.get()) reroll->SetActive(rerollReady);
  co_await engine::WaitSeconds{1.0f};
  if (!armed) co_return;
  if (engine::Object* caption = armed->roomClearedText.get()) caption->SetActive(true);
  armed->object().SetActive(true);
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanel(UIPanelName::LOTTERY);
  // Pausing comes last, once the panel is up; while the game is PAUSED, OnUpdate returns early and
  // the room's hand-off rests.
  if (GameManager* gm = GameManager::Instance.get()) gm->Pause();
}

}  // namespace game
