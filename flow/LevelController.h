#pragma once
// A level in play: its ordered room slots and the room templates they are filled from. It builds the current
// room as soon as the level is created (restoring the saved room of a Normal run), switches to the next
// slot's room once the squad has left a cleared room, and saves which room is current.
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "combat/EnemyController.h"
#include "economy/LotteryManager.h"
#include "economy/LotteryReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class RoomController;

enum class RoomType {
  Tuto = 0,
  Normal = 1,
  Sandbox = 2,
  Wave = 3,
  Boss = 4,
  Shop = 5,
  Wheel = 6,
  Gold = 7,
  SoloRun = 8,
  Endless = 9
};

std::string_view RoomTypeName(RoomType type);

class LevelController : public engine::Component {
 public:
  ENGINE_TYPE(LevelController)

 public:
  static void Reflect(engine::FieldsBuilder<LevelController>& b);

  struct RoomSetup {
    RoomType roomType = RoomType::Normal;
    LotteryType lotteryType = LotteryType::None;
    float decimationPercentage = 0.0f;
    engine::Ref<LotteryReward> lotteryReward;
    std::vector<EnemyType> enemyTypes;

    static void Reflect(engine::FieldsBuilder<RoomSetup>& b) {
      b.Field("roomType", &RoomSetup::roomType);
      b.Field("lotteryType", &RoomSetup::lotteryType);
      b.Field("decimationPercentage", &RoomSetup::decimationPercentage);
      b.Field("lotteryReward", &RoomSetup::lotteryReward);
      b.Field("enemyTypes", &RoomSetup::enemyTypes);
    }
  };

  static inline engine::Ref<LevelController> Instance;

  bool isSandbox = false;
  bool isGoldRoom = false;
  bool isProcedural = false;
  bool triggerStartLottery = true;
  bool isExhaustive = false;
  bool useDecimation = false;
  glm::vec3 roomsOffset{0.0f, 0.0f, 200.0f};
  LotteryType startLotteryType = LotteryType::None;
  std::vector<RoomSetup> roomsSetup;
  engine::Ref<RoomController> tutoRoomPrefab, waveRoomPrefab, wheelRoomPrefab, goldRoomPrefab,
      endlessRoomPrefab, bossRoomPrefab;
  std::vector<engine::Ref<RoomController>> shopRoomsPrefabs, normalRoomsPrefabs, soloRunRoomsPrefabs;
  std::vector<engine::Ref<RoomController>> rooms;
  std::vector<engine::Ref<RoomController>> roomsPrefab;
  std::unordered_map<engine::Ref<RoomController>, bool> roomsToBeDistributed;
  engine::Ref<LotteryManager> startLottery;
  engine::Ref<RoomController> currentRoom;
  int currentRoomIndex = 0;
  std::string currentRoomID;

  bool IsLastRoom() const { return currentRoomIndex + 1 == static_cast<int>(roomsSetup.size()); }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void Initialize();
  void SwitchRoom();
  void GenerateRoom(RoomController* roomPrefab);
  void DecimateRoom(RoomController& instanciatedRoom);
  void CorrectID();
  // The room identifier a slot's type gives when a saved identifier is lost: the tutorial, wave and boss
  // templates, the first normal or shop template, and nothing for the other types or a slot out of range.
  std::string SlotRoomID(int slot) const;
  void SetLotteryRotation();
  void TriggerStartLottery();

  // The pick among a list of templates for a Normal or SoloRun slot (with isExhaustive, no template twice in
  // a cycle and never the room just left).
  RoomController* PickFrom(const std::vector<engine::Ref<RoomController>>& list,
                           const std::string& previousID);

 private:
  void InitializeOnce(bool repaired);
  // Every enemy of every group deactivated and removed from the roster, the last collected first.
  static void ClearEnemies(RoomController& room);
  void CreateFixedRoomIfMissing(int index);
  bool RestoringCleared() const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::RoomType, {"Tuto", game::RoomType::Tuto}, {"Normal", game::RoomType::Normal},
                  {"Sandbox", game::RoomType::Sandbox}, {"Wave", game::RoomType::Wave},
                  {"Boss", game::RoomType::Boss}, {"Shop", game::RoomType::Shop},
                  {"Wheel", game::RoomType::Wheel}, {"Gold", game::RoomType::Gold},
                  {"SoloRun", game::RoomType::SoloRun}, {"Endless", game::RoomType::Endless})
