#pragma once
// One room position of the menu's room strip: shows the tick of its room's kind (normal, loot or boss)
// and sizes its layout slot for it.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/LayoutElement.h"

namespace game {

class RoomTickController;

class RoomTickManager : public engine::Component {
  ENGINE_TYPE(RoomTickManager)
 public:
  static void Reflect(engine::FieldsBuilder<RoomTickManager>& b);

  enum class RoomTickType { Normal = 0, Loot = 1, Boss = 2 };

  // Index 0 the normal tick, 1 the loot tick, 2 the boss tick.
  std::vector<engine::Ref<RoomTickController>> roomTicks;
  engine::Ref<engine::LayoutElement> layoutElement;
  RoomTickType currentRoomTickType = RoomTickType::Normal;

  RoomTickType CurrentRoomTickType() const { return currentRoomTickType; }
  // Always redraws, even to the same kind.
  void SetCurrentRoomTickType(RoomTickType type);
  // The position's place in the strip; 0 without a strip.
  int Index() const;

  void OnCreate() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::RoomTickManager::RoomTickType,
                  {"Normal", game::RoomTickManager::RoomTickType::Normal},
                  {"Loot", game::RoomTickManager::RoomTickType::Loot},
                  {"Boss", game::RoomTickManager::RoomTickType::Boss})
