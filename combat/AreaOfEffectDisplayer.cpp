/*
 * Scales the marker's disc by how much of the starting distance the projectile has covered, and
 * destroys the marker when the projectile goes.
 */
#include "combat/AreaOfEffectDisplayer.h"

#include <glm/glm.hpp>

#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"

namespace game {

ENGINE_REGISTER(AreaOfEffectDisplayer, engine::Component, "AreaOfEffectDisplayer")

void AreaOfEffectDisplayer::Reflect(engine::FieldsBuilder<AreaOfEffectDisplayer>& b) {
  b.Field("growingRadius", &AreaOfEffectDisplayer::growingRadius)
      .Field("maxRadius", &AreaOfEffectDisplayer::maxRadius);
}

void AreaOfEffectDisplayer::OnStart() {
  if (engine::Object* disc = growingRadius.get()) disc->transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::Object* projectile = incomingProjectile.get())
    initialDistance = glm::distance(projectile->transform().position(), transform().position());
}

void AreaOfEffectDisplayer::OnUpdate() {
  engine::Object* projectile = incomingProjectile.get();
  // An object already on its way out counts as gone, even if the reference still finds it.
  if (!projectile || projectile->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  // Starting 10 m away with 4 m left, t is 0.4 and the disc stands at 0.6. The clamp keeps the
  // scale from going negative should the projectile move farther off than it began.
  const float t = engine::Mathf::Clamp01(
      glm::distance(projectile->transform().position(), transform().position()) / initialDistance);
  if (engine::Object* disc = growingRadius.get()) disc->transform().SetLocalScale(glm::vec3(1.0f - t));
}

}  // namespace game
