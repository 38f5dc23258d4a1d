/*
 * Moves its object around its parent's origin along two independent sine waves read from the game
 * clock, so the sway keeps its pace at any frame rate; OnStart picks the side once.
 */
#include "combat/DroneBulletController.h"

#include <cmath>

#include "engine/kernel/Time.h"
#include "engine/math/Random.h"

namespace game {

ENGINE_REGISTER(DroneBulletController, engine::Component, "DroneBulletController")

void DroneBulletController::Reflect(engine::FieldsBuilder<DroneBulletController>& b) {
  b.Field("horizontalOffset", &DroneBulletController::horizontalOffset)
      .Field("horizontalFrequency", &DroneBulletController::horizontalFrequency)
      .Field("horizontalAmplitude", &DroneBulletController::horizontalAmplitude)
      .Field("verticalOffset", &DroneBulletController::verticalOffset)
      .Field("verticalFrequency", &DroneBulletController::verticalFrequency)
      .Field("verticalAmplitude", &DroneBulletController::verticalAmplitude);
}

void DroneBulletController::OnStart() {
  // One sign serves both axes, so the two possible paths are point reflections of each other.
  sign = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void DroneBulletController::OnUpdate() {
  const float t = static_cast<float>(engine::Time::time());
  // Overwrites the local position outright, so an offset set elsewhere is lost.
  transform().SetLocalPosition(
      glm::vec3(sign * horizontalAmplitude * std::sin(horizontalOffset + horizontalFrequency * t),
                sign * verticalAmplitude * std::sin(verticalOffset + verticalFrequency * t), 0.0f));
}

}  // namespace game
