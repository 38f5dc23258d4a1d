/*
 * Makes a grenade burst on its way down. OnUpdate compares each frame's height with the last one,
 * and the first drop calls Burst, which launches fragments in a ring and then ends the grenade
 * through Explode. From there each fragment is on its own: its jump tween calls
 * FragmentController::Explode on completion, which deals the damage and destroys it.
 */
#include "combat/FragGrenadeController.h"

#include "combat/Effects.h"
#include "combat/Hits.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(FragGrenadeController, BulletController, "FragGrenadeController")
ENGINE_REGISTER(FragmentController, engine::Component, "FragmentController")

void FragGrenadeController::Reflect(engine::FieldsBuilder<FragGrenadeController>& b) {
  b.Field("fragmentRadius", &FragGrenadeController::fragmentRadius)
      .Field("numberOfFragments", &FragGrenadeController::numberOfFragments)
      .Field("fragmentPrefab", &FragGrenadeController::fragmentPrefab)
      .Field("ease", &FragGrenadeController::ease);
}

int FragGrenadeController::FragmentYaw(int index, int fragments) {
  // Six fragments give steps of 60 degrees: 0, 60, up to 300. Seven give 360 / 7 = 51, so the last
  // sits at 306 and the closing gap is 54. A count of zero or less returns 0 and avoids the
  // division.
  return fragments > 0 ? (360 / fragments) * index : 0;
}

void FragGrenadeController::OnUpdate() {
  BulletController::OnUpdate();
  const float height = transform().position().y;
  // The base update has already run, so hasEnded() reflects this frame. previousY starts at 0, so
  // a grenade at or above that height cannot burst on its first frame.
  if (!hasEnded() && !hasFragemented && height < previousY) Burst();
  previousY = height;
}

void FragGrenadeController::Burst() {
  const glm::vec3 at = transform().position();
  if (FragmentController* shape = fragmentPrefab.get())
    for (int i = 0; i < numberOfFragments; ++i) {
      const glm::quat yaw =
          engine::Quat::AngleAxis(static_cast<float>(FragmentYaw(i, numberOfFragments)), glm::vec3(0, 1, 0));
      FragmentController* fragment = engine::InstantiateComponent(*shape, at, yaw);
      fragment->damage = bulletDamage;
      // With the default radius of 1.5 the throw covers 0.75 to 3 units along the fragment's own
      // forward, which the yaw has already turned.
      glm::vec3 end =
          at + fragment->transform().forward() * fragmentRadius * engine::Random::Range(0.5f, 2.0f);
      end.y = 0.15f;
      fragment->Launch(end, engine::Random::Range(0.5f, 0.7f), ease);
    }
  // Set along with the explosion so that later frames of falling cannot throw a second ring.
  hasFragemented = true;
  Explode();
}

void FragmentController::Reflect(engine::FieldsBuilder<FragmentController>& b) {
  b.Field("ps_explosion", &FragmentController::ps_explosion)
      .Field("affectedEntities", &FragmentController::affectedEntities)
      .Field("radius", &FragmentController::radius)
      .Field("damage", &FragmentController::damage);
}

void FragmentController::Launch(const glm::vec3& end, float duration, engine::Ease ease) {
  engine::Ref<FragmentController> self(this);
  engine::DOJump(transform(), end, 1.0f, 1, duration).SetEase(ease).OnComplete([self] {
    if (FragmentController* fragment = self.get()) fragment->Explode();
  });
}

void FragmentController::Explode() {
  const glm::vec3 at = transform().position();
  effects::PlayCopy(ps_explosion.get(), at);
  // Copied out of the shared buffer, since a hit may set off code that calls Overlap again and
  // overwrites it during the loop.
  const std::vector<engine::Collider*> caught = hits::Overlap(at, radius, engine::Physics::AllLayers);
  for (engine::Collider* collider : caught) hits::HitEnemyOrBoss(*collider, damage);
  engine::Destroy(&object());
}

}  // namespace game
