/*
 * Runs a patch of fire through its life: parts are cached on creation, the height is set at start,
 * and OnUpdate adds up time until maxLifeTime is reached and FadeOut takes over. FadeOut is public
 * and may also be called earlier; isFading lets it act once and stops the clock.
 */
#include "combat/FireFieldController.h"

#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(FireFieldController, engine::Component, "FireFieldController")

void FireFieldController::Reflect(engine::FieldsBuilder<FireFieldController>& b) {
  b.Field("maxLifeTime", &FireFieldController::maxLifeTime)
      .Field("fireStrength", &FireFieldController::fireStrength)
      .Field("verticalOffset", &FireFieldController::verticalOffset);
}

void FireFieldController::OnCreate() {
  fire_ = object().GetComponentInChildren<engine::ParticleSystem>(true);
  collider_ = GetComponent<engine::CapsuleCollider>();
  sprite_ = object().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void FireFieldController::OnStart() {
  glm::vec3 at = transform().position();
  // The height is absolute, not added to the current one: a field spawned at y = 1.2 ends up at
  // 0.05 by default.
  at.y = verticalOffset;
  transform().SetPosition(at);
}

void FireFieldController::OnUpdate() {
  if (isFading) return;
  lifeTime += engine::Time::deltaTime();
  if (lifeTime >= maxLifeTime) FadeOut();
}

void FireFieldController::FadeOut() {
  if (isFading) return;
  isFading = true;
  // The collider goes off before the visuals fade, so the dying flames no longer act as a trigger.
  if (engine::CapsuleCollider* area = collider_.get()) area->SetEnabled(false);
  if (engine::ParticleSystem* fire = fire_.get()) fire->Stop();
  if (engine::SpriteRenderer* sprite = sprite_.get()) {
    // The tween's callbacks run over later frames, so they hold a Ref and test it each time in
    // case the sprite is gone.
    engine::Ref<engine::SpriteRenderer> ref(sprite);
    engine::Tweens::ToFloat([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                              if (engine::SpriteRenderer* s = ref.get()) s->color.a = a;
                            },
                            0.0f, kFadeSeconds)
        .SetTarget(&object());
  }
  // The delay shares kFadeSeconds with the tween, so the object lasts just as long as the sprite
  // takes to fade.
  engine::Destroy(&object(), kFadeSeconds);
}

}  // namespace game
