/*
 * Poses the object from the current trauma each update, then wears the trauma down. InduceStress
 * may be called at any time between updates, since it only adds to the trauma that the next update
 * reads. The pose is written outright in local space, so this object's local transform should not
 * be shared with other movers.
 */
#include "flow/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace game {

ENGINE_REGISTER(CameraShake, engine::Component, "CameraShake")

void CameraShake::Reflect(engine::FieldsBuilder<CameraShake>& b) {
  b.Field("traumaExponent", &CameraShake::traumaExponent)
      .Field("recoverySpeed", &CameraShake::recoverySpeed)
      .Field("maximumAngularShake", &CameraShake::maximumAngularShake)
      .Field("maximumTranslationShake", &CameraShake::maximumTranslationShake)
      .Field("frequency", &CameraShake::frequency);
}

void CameraShake::OnCreate() {
  // A row of the noise of its own, drawn once per scene, so two rigs never shake alike.
  seed = std::min(engine::Random::value(), 0.999999f);
}

void CameraShake::InduceStress(float stress) {
  trauma = std::clamp(trauma + stress, 0.0f, 1.0f);
}

float CameraShake::Strength() const {
  // At the default exponent of 2, trauma 0.5 gives a strength of 0.25 and trauma 1 gives 1.
  return std::pow(trauma, traumaExponent);
}

void CameraShake::OnUpdate() {
  if (trauma > 0.0f) {
    const float s = Strength();
    const float at = engine::Time::time() * frequency;
    auto n = [&](int k) {
      // Stretches noise from 0..1 to -1..1 so the shake goes both ways. Each k from 0 to 5 reads
      // its own row, one per axis of movement and turning.
      return 2.0f * engine::Mathf::PerlinNoise(seed + static_cast<float>(k), at) - 1.0f;
    };
    transform().SetLocalPosition(s * glm::vec3(maximumTranslationShake.x * n(0),
                                               maximumTranslationShake.y * n(1),
                                               maximumTranslationShake.z * n(2)));
    transform().SetLocalRotation(
        engine::Quat::Euler(s * glm::vec3(maximumAngularShake.x * n(3), maximumAngularShake.y * n(4),
                                          maximumAngularShake.z * n(5))));
  }
  trauma = std::clamp(trauma - recoverySpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
}

}  // namespace game
