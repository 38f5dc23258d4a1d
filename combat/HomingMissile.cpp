/*
 * Flies a missile with two matching jump tweens: an empty aim object goes first, and the missile
 * follows a moment later with its nose turned toward it. Shoot fixes the landing spot and starts
 * both; Explode can be reached from either tween and deals the damage. The linked BulletController
 * is only read, for damage, blast radius and layers.
 */
#include "combat/HomingMissile.h"

#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/Hits.h"
#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(HomingMissile, engine::Component, "HomingMissile")

void HomingMissile::Reflect(engine::FieldsBuilder<HomingMissile>& b) {
  b.Field("impuslePower", &HomingMissile::impuslePower)
      .Field("jitterness", &HomingMissile::jitterness)
      .Field("duration", &HomingMissile::duration)
      .Field("ease", &HomingMissile::ease)
      .Field("bulletController", &HomingMissile::bulletController)
      .Field("ps_explosion", &HomingMissile::ps_explosion)
      .Field("model", &HomingMissile::model);
}

void HomingMissile::Shoot(engine::Object& target) {
  object().SetParent(nullptr, true);
  // The shake works on the model, since the missile's own transform is driven by the jump, and it
  // ends at 90% of the flight.
  if (engine::Object* shell = model.get())
    engine::DOShakePosition(shell->transform(), duration * 0.9f, jitterness, 10, 90.0f, false, true);
  engine::Object* aim = engine::Object::Create("aim");
  aim->transform().SetPosition(transform().position());
  aim_ = aim;
  // The landing spot is 1.3 units ahead of the target along its forward and 0.15 above its
  // position.
  const glm::vec3 end =
      target.transform().position() + glm::vec3(0, 0.15f, 0) + 1.3f * target.transform().forward();
  engine::Ref<HomingMissile> self(this);
  engine::Ref<engine::Object> aimRef(aim);
  engine::DOJump(aim->transform(), end, impuslePower, 1, duration).SetEase(ease).OnComplete([self, aimRef] {
    if (HomingMissile* missile = self.get()) missile->Explode();
    if (engine::Object* spent = aimRef.get()) engine::Destroy(spent);
  });
  // The 0.02 second delay keeps the aim slightly ahead on the same arc, so the direction to it
  // follows the curve. If the aim is gone or being destroyed, the missile explodes where it is.
  engine::DOJump(transform(), end, impuslePower, 1, duration).SetEase(ease).SetDelay(0.02f).OnUpdate([self] {
    HomingMissile* missile = self.get();
    if (!missile) return;
    engine::Object* toward = missile->aim_.get();
    if (!toward || toward->isDestroying()) {
      missile->Explode();
      return;
    }
    const glm::vec3 d = toward->transform().position() - missile->transform().position();
    if (glm::length(d) > 0.0f) missile->transform().SetForward(d);
  });
  if (BulletController* shape = bulletController.get()) damage = shape->GetBulletDamage();
}

void HomingMissile::Explode() {
  // The aim's completion and the missile's own update can both end up here, so the flag lets just
  // the first one count.
  if (exploded) return;
  exploded = true;
  const glm::vec3 at = transform().position();
  effects::PlayCopy(ps_explosion.get(), at);
  if (engine::Object* shell = model.get()) shell->SetActive(false);
  // Without a linked bullet the explosion is only visual, as there is no radius or layer mask to
  // query with.
  if (BulletController* shape = bulletController.get()) {
    const std::vector<engine::Collider*> caught =
        hits::Overlap(at, shape->explosionRadius, shape->affectedByExplosion);
    for (engine::Collider* collider : caught) hits::HitEnemyOrBoss(*collider, damage);
  }
  // The object stays for a while with its model hidden: 2 seconds for a duration of 1, which
  // leaves the trailing jump time to finish.
  engine::Destroy(&object(), duration + 1.0f);
}

}  // namespace game
