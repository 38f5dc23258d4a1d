#pragma once
// Whether, and where, a room shows chests. Once a chest of a room was opened, that room (same world, level
// and room) places none again unless it says otherwise; a solo run always places one.
#include <string>
#include <vector>

#include "economy/ChestReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class ChestSpawner;

class ChestManager : public engine::Component {
  ENGINE_TYPE(ChestManager)

 public:
  static void Reflect(engine::FieldsBuilder<ChestManager>& b);

  static constexpr const char* kOpenedPrefix = "ChestOpened_";

  std::vector<engine::Ref<ChestSpawner>> chests;
  ChestLevel level = ChestLevel::low;
  float probability = 0.5f;
  bool dontSaveOpenedState = false;
  bool multipleChestsAllowed = false;
  engine::Ref<ChestReward> rewards;

  void OnStart() override;

  // A chest of this room was opened.
  void Open();
  // The world, "_", the level number, "x" and the room index: the world is part of it so that a chest
  // opened in one world leaves that level and room of the other worlds alone.
  static std::string GetSavedString();
  bool AlreadyOpened() const;

 private:
  void Spawn(ChestSpawner* spawner);
};

}  // namespace game
