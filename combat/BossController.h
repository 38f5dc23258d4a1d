#pragma once
// What every boss has: a name, its health and reward, and how fast it walks. The boss of a room is one of
// its kinds (MechaController).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BossController : public engine::Component {
 public:
  ENGINE_TYPE(BossController)

 public:
  static void Reflect(engine::FieldsBuilder<BossController>& b);

  std::string bossName;
  int maxHealthPoints = 1000;
  int currencyReward = 0;
  float moveSpeed = 2.0f;
  float currentHealthPoints = 0.0f;

  // The first target's position for one target, else the middle of the box around them. Targets whose
  // objects are gone are passed over; false when none is left.
  static bool CenterOf(const std::vector<engine::Ref<engine::Object>>& targets, glm::vec3& centre);
};

}  // namespace game
