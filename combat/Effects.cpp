/*
 * Wraps particle effect calls so that callers can pass an unset effect straight in and nothing
 * happens.
 */
#include "combat/Effects.h"

#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"

namespace game::effects {

void Play(engine::ParticleSystem* effect) {
  if (effect) effect->Play();
}

void Stop(engine::ParticleSystem* effect) {
  if (effect) effect->Stop();
}

engine::ParticleSystem* PlayCopy(engine::ParticleSystem* effect, const glm::vec3& at,
                                 const glm::quat& rotation) {
  if (!effect) return nullptr;
  engine::Object* copy = engine::Instantiate(effect->object(), at, rotation);
  // Switching the copy on here lets an inactive object serve as the template and still give a
  // visible effect.
  copy->SetActive(true);
  auto* played = copy->GetComponent<engine::ParticleSystem>();
  Play(played);
  return played;
}

engine::ParticleSystem* PlayCopy(engine::ParticleSystem* effect, const glm::vec3& at) {
  return effect ? PlayCopy(effect, at, effect->transform().rotation()) : nullptr;
}

}  // namespace game::effects
