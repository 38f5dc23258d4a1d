/*
 * Builds the rooms of a level and moves the run from one slot to the next. OnCreate publishes the
 * instance and builds the first room from the game mode, and in Normal mode from the saved slot
 * and room ID. SwitchRoom advances the index, fills the new slot, destroys the old room and saves
 * the new position. Both use GenerateRoom for rooms made from a chosen template and
 * CreateFixedRoomIfMissing for prefabs listed per slot. The shared state is currentRoomIndex,
 * which has to be set before either helper runs, and rooms, from which currentRoom and
 * currentRoomID are then taken.
 */
#include "flow/LevelController.h"
#include "economy/LotteryManager.h"

#include <algorithm>
#include <type_traits>

#include "combat/EnemiesManager.h"
#include "core/GameCenterRemoteSave.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/input/Input.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/RoomController.h"
#include "flow/RunKeys.h"
#include "squad/UnitsManager.h"
#include "ui/UIController.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(LevelController, engine::Component, "LevelController")

namespace {

using namespace RunKeys;

// The interface frame holds its lotteries either as the lottery components or as their objects.
template <class R>
LotteryManager* LotteryOf(const R& ref) {
  // The pointee type decides at compile time which branch exists, so the interface can change the
  // type of its field without a change here. A null reference gives null either way.
  auto* target = ref.get();
  if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(target)>>, LotteryManager>)
    return target;
  else
    return target ? target->template GetComponent<LotteryManager>() : nullptr;
}

// An unset template yields an empty ID. InitializeOnce tests for an empty saved ID before its
// other comparisons, so a missing template cannot match by accident.
std::string IdOf(const engine::Ref<RoomController>& room) {
  return room ? room->ID : std::string();
}

// Searches the room's children when the field is not set. The result can still be null, which the
// callers test for.
EnemiesManager* RosterOf(RoomController& room) {
  if (EnemiesManager* roster = room.enemiesManager.get()) return roster;
  return room.object().GetComponentInChildren<EnemiesManager>(true);
}

}  // namespace

// A value without an entry in the name table gives an empty view.
std::string_view RoomTypeName(RoomType type) {
  for (auto& [name, value] : engine::EnumNames<RoomType>::Names())
    if (value == type) return name;
  return {};
}

void LevelController::Reflect(engine::FieldsBuilder<LevelController>& b) {
  b.Field("isSandbox", &LevelController::isSandbox);
  b.Field("isGoldRoom", &LevelController::isGoldRoom);
  b.Field("isProcedural", &LevelController::isProcedural);
  b.Field("triggerStartLottery", &LevelController::triggerStartLottery);
  b.Field("isExhaustive", &LevelController::isExhaustive);
  b.Field("useDecimation", &LevelController::useDecimation);
  b.Field("roomsOffset", &LevelController::roomsOffset);
  b.Field("startLotteryType", &LevelController::startLotteryType);
  b.Field("roomsSetup", &LevelController::roomsSetup);
  b.Field("tutoRoomPrefab", &LevelController::tutoRoomPrefab);
  b.Field("waveRoomPrefab", &LevelController::waveRoomPrefab);
  b.Field("wheelRoomPrefab", &LevelController::wheelRoomPrefab);
  b.Field("goldRoomPrefab", &LevelController::goldRoomPrefab);
  b.Field("endlessRoomPrefab", &LevelController::endlessRoomPrefab);
  b.Field("bossRoomPrefab", &LevelController::bossRoomPrefab);
  b.Field("shopRoomsPrefabs", &LevelController::shopRoomsPrefabs);
  b.Field("normalRoomsPrefabs", &LevelController::normalRoomsPrefabs);
  b.Field("soloRunRoomsPrefabs", &LevelController::soloRunRoomsPrefabs);
  b.Field("rooms", &LevelController::rooms);
  b.Field("roomsPrefab", &LevelController::roomsPrefab);
  b.Field("startLottery", &LevelController::startLottery);
  b.Field("currentRoomIndex", &LevelController::currentRoomIndex);
}

// Instance is set before the first room is built, so that code running during the build can
// already reach the level.
void LevelController::OnCreate() {
  Instance = this;
  Initialize();
}

void LevelController::OnDestroy() {
  // If another level has taken over Instance in the meantime, its registration stays.
  if (Instance.get() == this) Instance = nullptr;
}

// Tells GenerateRoom whether the room was already beaten before the run was resumed. Other modes
// do not resume, so they get false whatever is stored.
bool LevelController::RestoringCleared() const {
  return GameManager::gameMode == GameMode::Normal &&
         ZqPlayerPrefs::GetInt(GameManager::ModeKey(kHasClearedRoom), 0) == 1;
}

void LevelController::Initialize() {
  InitializeOnce(false);
}

// The repaired flag limits the retry to one: the first unknown room ID leads to CorrectID and a
// second pass, and a failure in that pass falls back to the tutorial template instead of recursing
// again.
void LevelController::InitializeOnce(bool repaired) {
  if (isSandbox) return;
  const int slots = static_cast<int>(roomsSetup.size());
  switch (GameManager::gameMode) {
    case GameMode::GoldRoom:
      GenerateRoom(goldRoomPrefab.get());
      break;
    case GameMode::Endless:
      currentRoomIndex = 0;
      rooms.assign(1, {});
      GenerateRoom(endlessRoomPrefab.get());
      break;
    case GameMode::SoloRun:
      currentRoomIndex = 0;
      // At least one entry is made even when the level has no slots, so index 0 exists for the
      // room built below.
      rooms.assign(static_cast<size_t>(std::max(slots, 1)), {});
      roomsToBeDistributed.clear();
      // False means not yet used in the current cycle; PickFrom sets the entry to true when it
      // hands the template out.
      for (auto& prefab : soloRunRoomsPrefabs) roomsToBeDistributed[prefab] = false;
      // A solo run opens in the tutorial template whatever type its first slot has; slot types
      // count from the first SwitchRoom on.
      GenerateRoom(tutoRoomPrefab.get());
      break;
    case GameMode::Normal: {
      SetLotteryRotation();
      currentRoomIndex = ZqPlayerPrefs::GetInt(GameManager::ModeKey(kCurrentRoomIndex), 0);
      currentRoomID = engine::SettingsStore::Current().GetString(GameManager::ModeKey(kCurrentRoomID), "");
      if (isProcedural) {
        rooms.assign(static_cast<size_t>(std::max(slots, 1)), {});
        roomsToBeDistributed.clear();
        // The cycle is not saved. After a restart each template counts as unused again, and in an
        // exhaustive level the ID of the restored room is what steers PickFrom away from it.
        for (auto& prefab : normalRoomsPrefabs) roomsToBeDistributed[prefab] = false;
        // With 5 slots, a saved index of 4 passes because 5 > 5 is false, while a saved index of 5
        // gives 6 > 5 and is pulled back to 4.
        if (currentRoomIndex + 1 > slots) {
          // The saved slot is past the level's end (content changed between versions): the last slot, not
          // cleared, as a wave or a boss room.
          ZqPlayerPrefs::SetInt(GameManager::ModeKey(kHasClearedRoom), 0);
          ZqPlayerPrefs::SetInt(GameManager::ModeKey(kCurrentRoomIndex), std::max(slots - 1, 0));
          currentRoomIndex = ZqPlayerPrefs::GetInt(GameManager::ModeKey(kCurrentRoomIndex), 0);
          // The cleared flag has to be reset before this call, because GenerateRoom would
          // otherwise empty the room of its enemies. The draw gives 0 or 1, an even chance for
          // each template.
          GenerateRoom(engine::Random::Range(0, 2) == 1 ? waveRoomPrefab.get() : bossRoomPrefab.get());
        } else if (currentRoomID.empty() || currentRoomID == IdOf(tutoRoomPrefab)) {
          GenerateRoom(tutoRoomPrefab.get());
        } else if (currentRoomID == IdOf(waveRoomPrefab)) {
          GenerateRoom(waveRoomPrefab.get());
        } else if (currentRoomID == IdOf(wheelRoomPrefab)) {
          GenerateRoom(wheelRoomPrefab.get());
        } else if (currentRoomID == IdOf(bossRoomPrefab)) {
          GenerateRoom(bossRoomPrefab.get());
        } else {
          // Both searches rely on room IDs being unique within the level, since each match builds
          // a room.
          bool matched = false;
          for (auto& prefab : shopRoomsPrefabs)
            if (IdOf(prefab) == currentRoomID) {
              GenerateRoom(prefab.get());
              matched = true;
            }
          if (!matched)
            for (auto& prefab : normalRoomsPrefabs)
              if (IdOf(prefab) == currentRoomID) {
                GenerateRoom(prefab.get());
                matched = true;
              }
          if (!matched) {
            engine::Log::Error("Room ID not found in this level, correcting ID");
            if (!repaired) {
              CorrectID();
              InitializeOnce(true);
              // The second pass has already run the code after the switch, so this one must stop
              // here.
              return;
            }
            // The repair names a template of this level whenever the level's data is consistent; if not,
            // the tutorial room is the default.
            GenerateRoom(tutoRoomPrefab.get());
          }
        }
      } else if (ZqPlayerPrefs::GetInt(GameManager::ModeKey(kHasClearedRoom), 0) == 1) {
        // The room has to exist before its enemies can be removed. The same call after the switch
        // then finds the slot filled and does nothing.
        CreateFixedRoomIfMissing(currentRoomIndex);
        if (currentRoomIndex >= 0 && currentRoomIndex < static_cast<int>(rooms.size()))
          if (RoomController* room = rooms[static_cast<size_t>(currentRoomIndex)].get()) ClearEnemies(*room);
      }
      break;
    }
  }
  // Fills the slot of a fixed level. Where a room was generated above, the slot is taken and the
  // call returns at once.
  CreateFixedRoomIfMissing(currentRoomIndex);
  if (currentRoomIndex >= 0 && currentRoomIndex < static_cast<int>(rooms.size())) {
    currentRoom = rooms[static_cast<size_t>(currentRoomIndex)];
    // The ID is taken from the room really built, which may differ from the saved one, because
    // SwitchRoom passes it on as the room just left.
    currentRoomID = IdOf(currentRoom);
  } else {
    engine::Log::Error("The level has no room for slot " + std::to_string(currentRoomIndex));
  }
}

// Does nothing when the index has no prefab or the slot already holds a room, so it can be called
// repeatedly.
void LevelController::CreateFixedRoomIfMissing(int index) {
  if (index < 0 || index >= static_cast<int>(roomsPrefab.size())) return;
  if (index < static_cast<int>(rooms.size()) && rooms[static_cast<size_t>(index)]) return;
  RoomController* prefab = roomsPrefab[static_cast<size_t>(index)].get();
  if (!prefab) return;
  if (static_cast<int>(rooms.size()) <= index) rooms.resize(static_cast<size_t>(index) + 1);
  // The copy keeps the position stored in the prefab, unlike GenerateRoom, which places rooms by
  // roomsOffset.
  engine::Object* copy = engine::Instantiate(prefab->object(), prefab->transform().position(),
                                             prefab->transform().rotation(), &object());
  rooms[static_cast<size_t>(index)] = copy->GetComponent<RoomController>();
}

void LevelController::ClearEnemies(RoomController& room) {
  EnemiesManager* roster = RosterOf(room);
  if (!roster) return;
  // A room placed in the level template is created after the level itself: its roster wakes here first.
  roster->Wake();
  // The loops work on their own list, because RemoveEnemy changes the roster as they go.
  std::vector<EnemyController*> collected = roster->AllEnemies();
  for (EnemyController* enemy : collected) enemy->object().SetActive(false);
  for (auto it = collected.rbegin(); it != collected.rend(); ++it) roster->RemoveEnemy(*it);
}

// Builds the template into the slot at currentRoomIndex, so the caller must set the index first.
// It then prepares the enemies: a fresh room is thinned or has its waves hidden, and a room
// restored as cleared is emptied.
void LevelController::GenerateRoom(RoomController* roomPrefab) {
  if (!roomPrefab) {
    engine::Log::Error("No room template for slot " + std::to_string(currentRoomIndex));
    return;
  }
  // With the default offset of 200 along z, slot 3 lands at z = 600. The spacing matters because
  // SwitchRoom destroys the old room only after the new one is built.
  glm::vec3 position = roomsOffset * static_cast<float>(currentRoomIndex);
  engine::Object* copy =
      engine::Instantiate(roomPrefab->object(), position, roomPrefab->transform().rotation(), &object());
  RoomController* room = copy->GetComponent<RoomController>();
  if (!room) return;
  if (currentRoomIndex < 0) return;
  if (static_cast<int>(rooms.size()) <= currentRoomIndex)
    rooms.resize(static_cast<size_t>(currentRoomIndex) + 1);
  rooms[static_cast<size_t>(currentRoomIndex)] = room;
  if (isGoldRoom) currentRoom = room;
  if (!RestoringCleared()) {
    // Here enemies may leave the roster for good, whereas those of a wave room stay on it and are
    // only switched off.
    if (room->roomType == RoomType::Normal || room->roomType == RoomType::SoloRun) {
      DecimateRoom(*room);
    } else if (room->roomType == RoomType::Wave) {
      // Each member comes out with its wave.
      if (EnemiesManager* roster = RosterOf(*room))
        for (EnemyController* enemy : roster->AllEnemies()) enemy->object().SetActive(false);
    }
  } else {
    // The room was already beaten before the run was resumed, so its minigame must not start
    // again.
    room->shallTriggerMinigame = false;
    ClearEnemies(*room);
  }
  // The lottery comes from the slot and not from the template, so one template can offer different
  // lotteries in different slots. Past the last slot the template's own value stays.
  if (currentRoomIndex < static_cast<int>(roomsSetup.size()))
    room->lotteryType = roomsSetup[static_cast<size_t>(currentRoomIndex)].lotteryType;
}

// Thins a fresh room in two passes. The first removes the kinds the slot does not list, and the
// second removes a random share of those left.
void LevelController::DecimateRoom(RoomController& instanciatedRoom) {
  EnemiesManager* roster = RosterOf(instanciatedRoom);
  if (!roster || currentRoomIndex < 0 || currentRoomIndex >= static_cast<int>(roomsSetup.size())) return;
  const RoomSetup& slot = roomsSetup[static_cast<size_t>(currentRoomIndex)];
  std::vector<EnemyController*> unwanted;
  // Unwanted enemies are gathered first and removed after the loop, so the roster does not change
  // while it is being walked. An empty enemyTypes list matches nothing, and the room then loses
  // all its enemies.
  for (EnemyController* enemy : roster->AllEnemies())
    if (std::find(slot.enemyTypes.begin(), slot.enemyTypes.end(), enemy->type) == slot.enemyTypes.end()) {
      enemy->object().SetActive(false);
      unwanted.push_back(enemy);
    }
  for (auto it = unwanted.rbegin(); it != unwanted.rend(); ++it) roster->RemoveEnemy(*it);
  float percentage = 0.0f;
  if ((instanciatedRoom.roomType == RoomType::Normal || instanciatedRoom.roomType == RoomType::SoloRun) &&
      useDecimation && slot.decimationPercentage > 0.0f)
    percentage = slot.decimationPercentage;
  // The count is read after the first pass, so the percentage applies to the listed kinds only.
  // With 9 enemies left and 30 percent, 30 * 9 / 100 is 2.7, which rounds to 3 removals and leaves
  // 6.
  int removals =
      engine::Mathf::RoundToInt(percentage * static_cast<float>(roster->currentEnemiesAmount) / 100.0f);
  for (int i = 0; i < removals; ++i) {
    // The list is fetched again for each draw, so an enemy already removed cannot be drawn twice.
    std::vector<EnemyController*> remaining = roster->AllEnemies();
    // A percentage above 100 asks for more removals than there are enemies; the loop then ends
    // here.
    if (remaining.empty()) break;
    EnemyController* drawn =
        remaining[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())))];
    drawn->object().SetActive(false);
    roster->RemoveEnemy(drawn);
  }
}

void LevelController::CorrectID() {
  // The saved slot of this very level: the keys that locate the level may point past its world's list.
  const int slots = static_cast<int>(roomsSetup.size());
  // A saved slot of 7 in a level of 5 slots becomes 4. The inner max keeps the upper bound at 0
  // for a level without slots, since std::clamp requires the upper bound not to be below the
  // lower.
  const int slot = std::clamp(ZqPlayerPrefs::GetInt(kCurrentRoomIndex, 0), 0, std::max(slots - 1, 0));
  // SlotRoomID may give an empty ID, which InitializeOnce takes to mean the tutorial room.
  engine::SettingsStore::Current().SetString(kCurrentRoomID, SlotRoomID(slot));
}

std::string LevelController::SlotRoomID(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(roomsSetup.size())) return {};
  switch (roomsSetup[static_cast<size_t>(slot)].roomType) {
    case RoomType::Tuto:
      return IdOf(tutoRoomPrefab);
    case RoomType::Normal:
      // The front entry is used instead of a random draw, so repairing the same slot again gives
      // the same ID.
      return normalRoomsPrefabs.empty() ? "" : IdOf(normalRoomsPrefabs.front());
    case RoomType::Wave:
      return IdOf(waveRoomPrefab);
    case RoomType::Boss:
      return IdOf(bossRoomPrefab);
    case RoomType::Shop:
      return shopRoomsPrefabs.empty() ? "" : IdOf(shopRoomsPrefabs.front());
    default:
      return {};
  }
}

// The lotteries belong to the interface, so UIController must be registered before the level is
// created. Otherwise startLottery stays null and TriggerStartLottery does nothing.
void LevelController::SetLotteryRotation() {
  UIController* ui = UIController::Instance.get();
  switch (startLotteryType) {
    case LotteryType::SquadUpgrade:
      startLottery = ui ? LotteryOf(ui->squadUpgradeLottery) : nullptr;
      break;
    case LotteryType::SquadIncrement:
      startLottery = ui ? LotteryOf(ui->squadIncrementLottery) : nullptr;
      break;
    default:
      startLottery = nullptr;
      break;
  }
}

void LevelController::OnStart() {
  if (triggerStartLottery) TriggerStartLottery();
  // Shows the slot InitializeOnce settled on, which may be lower than the saved one.
  if (UIController* ui = UIController::Instance.get()) ui->UpdateRoomNumber(currentRoomIndex);
}

void LevelController::TriggerStartLottery() {
  LotteryManager* lottery = startLottery.get();
  UnitsManager* squad = UnitsManager::Instance.get();
  // A squad that has grown past one unit gets no start lottery, so resuming a run with a larger
  // squad does not offer it again.
  if (!lottery || !squad || squad->unitsAmount > 1) return;
  // Hidden because this lottery opens at the start of the level and not after a room.
  if (engine::Object* caption = lottery->roomClearedText.get()) caption->SetActive(false);
  lottery->object().SetActive(true);
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(UIPanelName::LOTTERY);
  if (GameManager* gm = GameManager::Instance.get()) gm->Pause();
}

void LevelController::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::W))
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelSuccess();
}

RoomController* LevelController::PickFrom(const std::vector<engine::Ref<RoomController>>& list,
                                          const std::string& previousID) {
  int n = static_cast<int>(list.size());
  if (n == 0) return nullptr;
  int a = engine::Random::Range(0, n);
  // Without isExhaustive the plain draw is final, and the same template may come twice in a row.
  if (!isExhaustive) return list[static_cast<size_t>(a)].get();
  bool allUsed = std::all_of(roomsToBeDistributed.begin(), roomsToBeDistributed.end(),
                             [](const auto& entry) { return entry.second; });
  // Once each template has been used, a new cycle begins. With A, B and C all used and C just
  // left, the flags go back to false, yet C is still refused below, so the pick is A or B.
  if (allUsed) {
    for (auto& prefab : list) roomsToBeDistributed[prefab] = false;
    a = engine::Random::Range(0, n);
  }
  auto acceptable = [&](int i) {
    const auto& prefab = list[static_cast<size_t>(i)];
    // Looking up a template the map does not hold adds it as unused.
    return !roomsToBeDistributed[prefab] && IdOf(prefab) != previousID;
  };
  // Tested beforehand because the redraw loop would not end if no index were acceptable. That
  // happens when the only unused template is the one just left.
  bool any = false;
  for (int i = 0; i < n; ++i) any = any || acceptable(i);
  // With no template both unused and different from the room just left, the first draw stands.
  if (any)
    while (!acceptable(a)) a = engine::Random::Range(0, n);
  roomsToBeDistributed[list[static_cast<size_t>(a)]] = true;
  return list[static_cast<size_t>(a)].get();
}

// Leaves the current room for the next slot. The order matters: reset the flags, advance the
// index, build the new room, destroy the old one, then save the new position.
void LevelController::SwitchRoom() {
  // Called while the store still describes the room being left.
  if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
  // These values belong to the finished room. They are reset before the next one is built, because
  // GenerateRoom consults the cleared flag through RestoringCleared.
  if (GameManager::gameMode != GameMode::Normal) {
    for (const char* key : {kHasClearedRoom, kHasAppliedDivision, kTMPCurrency, kRoomRewardClaimed})
      ZqPlayerPrefs::SetInt(GameManager::ModeKey(key), 0);
  } else {
    for (const char* key : {kHasClearedRoom, kHasAppliedDivision, kTMPCurrency, kRoomRewardClaimed})
      ZqPlayerPrefs::SetInt(key, 0);
    // The wallet holds its own copy of the amount, which has to be reset along with the stored
    // one.
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->TMPCurrency = 0;
  }
  // Kept for PickFrom, which uses it to avoid handing out the same template twice in a row.
  std::string previousID = currentRoomID;
  if (RoomController* room = currentRoom.get()) room->object().SetActive(false);
  // Advanced before GenerateRoom, which takes the position, the enemy list and the lottery type
  // from this index.
  ++currentRoomIndex;
  if (isProcedural && currentRoomIndex < static_cast<int>(roomsSetup.size())) {
    RoomController* chosen = nullptr;
    switch (roomsSetup[static_cast<size_t>(currentRoomIndex)].roomType) {
      case RoomType::Tuto:
        chosen = tutoRoomPrefab.get();
        break;
      case RoomType::Wave:
        chosen = waveRoomPrefab.get();
        break;
      case RoomType::Wheel:
        chosen = wheelRoomPrefab.get();
        break;
      case RoomType::Gold:
        chosen = goldRoomPrefab.get();
        break;
      case RoomType::Boss:
        // Either template can fill a boss slot, with an even chance, so a saved boss slot may
        // carry the ID of the wave room.
        chosen = engine::Random::Range(0, 2) == 1 ? waveRoomPrefab.get() : bossRoomPrefab.get();
        break;
      case RoomType::Shop:
        if (!shopRoomsPrefabs.empty())
          chosen = shopRoomsPrefabs[static_cast<size_t>(
                                        engine::Random::Range(0, static_cast<int>(shopRoomsPrefabs.size())))]
                       .get();
        break;
      case RoomType::Normal:
        chosen = PickFrom(normalRoomsPrefabs, previousID);
        break;
      case RoomType::SoloRun:
        chosen = PickFrom(soloRunRoomsPrefabs, previousID);
        break;
      case RoomType::Sandbox:
      case RoomType::Endless:
        // Nothing is generated for these types, so the slot stays empty unless roomsPrefab has an
        // entry for it.
        break;
    }
    if (chosen) GenerateRoom(chosen);
  } else if (isProcedural) {
    engine::Log::Error("No slot " + std::to_string(currentRoomIndex) + " in this level");
  }
  // Undoes any time scale left over from the finished room.
  engine::Time::SetTimeScale(1.0f);
  // In a fixed level this is where the next room is made. In a procedural one it only fills a slot
  // still empty.
  CreateFixedRoomIfMissing(currentRoomIndex);
  // The index has already moved on, so the old room sits one below it: going from slot 2 to slot 3
  // destroys rooms[2].
  if (currentRoomIndex > 0 && currentRoomIndex - 1 < static_cast<int>(rooms.size()))
    if (RoomController* previous = rooms[static_cast<size_t>(currentRoomIndex - 1)].get())
      engine::Destroy(&previous->object());
  if (currentRoomIndex < static_cast<int>(rooms.size())) {
    currentRoom = rooms[static_cast<size_t>(currentRoomIndex)];
  } else {
    // Beyond the last entry there is no current room, and an empty ID is saved with the index.
    currentRoom = nullptr;
  }
  currentRoomID = IdOf(currentRoom);
  // Index and ID are saved together because the index alone does not tell which of several
  // templates filled the slot. InitializeOnce needs both to rebuild the same room.
  ZqPlayerPrefs::SetInt(GameManager::ModeKey(kCurrentRoomIndex), currentRoomIndex);
  engine::SettingsStore::Current().SetString(GameManager::ModeKey(kCurrentRoomID), currentRoomID);
  if (UIController* ui = UIController::Instance.get()) ui->UpdateRoomNumber(currentRoomIndex);
}

}  // namespace game
