#pragma once
// The enemy soldier. So far only what the room roster and the level builder read and set: the kind, the
// group it belongs to, its alert range and the roster that counts it. Its behaviour (thinking, hits, death)
// comes with the enemy behaviour work.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class EnemiesManager;

enum class EnemyType { Normal = 0, Speed = 1, Big = 2, Shield = 3, Grenade = 4, Gun = 5, Sniper = 6 };

class EnemyController : public engine::Component {
 public:
  ENGINE_TYPE(EnemyController)

 public:
  static void Reflect(engine::FieldsBuilder<EnemyController>& b);

  enum class State {
    None = 0,
    Waiting = 1,
    Roaming = 2,
    Chasing = 3,
    Celebrating = 4,
    Dead = 5,
    Aiming = 6,
    Stunned = 7
  };

  EnemyType type = EnemyType::Normal;
  float chaseRange = 10.0f;
  int targets = 0;          // layer mask of what it shoots at
  int visualObstacles = 0;  // layer mask of what blocks its sight
  int groupIndex = -1;
  engine::Ref<EnemiesManager> enemiesManager;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::EnemyType, {"Normal", game::EnemyType::Normal}, {"Speed", game::EnemyType::Speed},
                  {"Big", game::EnemyType::Big}, {"Shield", game::EnemyType::Shield},
                  {"Grenade", game::EnemyType::Grenade}, {"Gun", game::EnemyType::Gun},
                  {"Sniper", game::EnemyType::Sniper})
