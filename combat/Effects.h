#pragma once
// The effect calls the weapons make again and again: play or stop an effect that may not be set, and play a
// copy of an effect template somewhere in the room.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class ParticleSystem;
}

namespace game::effects {

void Play(engine::ParticleSystem* effect);
void Stop(engine::ParticleSystem* effect);
// A copy of the effect at `at`, turned by `rotation`, playing; none without an effect.
engine::ParticleSystem* PlayCopy(engine::ParticleSystem* effect, const glm::vec3& at,
                                 const glm::quat& rotation);
// The same with the effect's own rotation.
engine::ParticleSystem* PlayCopy(engine::ParticleSystem* effect, const glm::vec3& at);

}  // namespace game::effects
