#pragma once
// A place of a room where a chest may appear.
#include "economy/ChestReward.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class Chest;

class ChestSpawner : public engine::Component {
  ENGINE_TYPE(ChestSpawner)

 public:
  static void Reflect(engine::FieldsBuilder<ChestSpawner>& b);

  engine::Ref<Chest> chestPrefab;

  // Creates the chest here and fills it from the package of `level`.
  Chest* Spawn(ChestReward& rewards, ChestLevel level);
};

}  // namespace game
