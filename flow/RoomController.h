#pragma once
// One room of a level in play. By its room type it decides when the room is cleared, and then runs the one
// room-cleared hand-off: the remaining coins fly to the squad, the cleared flag is saved, the last room
// ends the level, any other room offers its lottery and calls the extraction helicopter. It also wakes the
// remaining enemies once few are left, and sets up the heads-up widgets of its type.
#include <string>

#include "economy/LotteryManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Routine.h"
#include "flow/LevelController.h"

namespace engine {
class Renderer;
}

namespace game {

class EnemiesManager;
class ZoneController;

class RoomController : public engine::Component {
 public:
  ENGINE_TYPE(RoomController)

 public:
  static void Reflect(engine::FieldsBuilder<RoomController>& b);

  RoomType roomType = RoomType::Normal;
  std::string ID;
  bool shallTriggerLottery = false;
  bool shallTriggerMinigame = false;
  bool shallCheckCoins = false;
  bool shallPlayRoomSuccessSound = false;
  int enemyTriggerThreshold = 10;
  engine::Ref<EnemiesManager> enemiesManager;
  engine::Ref<engine::Object> respawn;
  // The helicopter's landing zone; inactive until the room is cleared.
  engine::Ref<ZoneController> extractionPoint;
  LotteryType lotteryType = LotteryType::None;
  bool hasCalledHelico = false, hasCheckCoins = false, hasTriggerLottery = false, hasTriggerEnemies = false,
       hasPlayedRoomSuccessSound = false, eventSend = false;
  engine::Ref<engine::Object> Obstacles, Spawners, navMeshEndless, navMeshDouble;
  // The floor, whose material the split variant chooses.
  engine::Ref<engine::Renderer> meshRederer;

  // The room is the level's current room.
  bool IsCurrent() const;

  void OnStart() override;
  void OnUpdate() override;

  void RoomClearedCallback();
  void CheckCoins();
  engine::Routine TriggerLottery();
  // 0-2 give 0, 3-5 give 1, 6 gives 2, 7 gives 3.
  static int GetRange();
  // The alert threshold: the share of the initial count, halves to the even neighbour.
  int TriggerThreshold() const;

 private:
  bool RoomCleared() const;
};

}  // namespace game
