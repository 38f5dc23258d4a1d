#pragma once
// A thrown vial: it flies like a bullet, marks where it will land, and bursts there into a status cloud.
// Everything in the cloud is hurt less the farther it stands (by squared distance); enemies also catch the
// vial's status (poison, shock, fire or ice), the boss takes the whole damage, squad units are hurt too.
// Vials are never pooled.
#include "combat/BulletController.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class VialBulletController : public BulletController {
 public:
  ENGINE_TYPE(VialBulletController)

 public:
  enum class VialType { Poison = 0, Shock = 1, Fire = 2, Ice = 3 };

  static void Reflect(engine::FieldsBuilder<VialBulletController>& b);

  float iceStrength = 1.0f, fireStrength = 1.0f, shockStrength = 1.0f, poisonStrength = 1.0f;
  engine::Ref<engine::Object> iceVialObject, fireVialObject, shockVialObject, poisonVialObject;
  engine::Ref<engine::ParticleSystem> ps_ice, ps_fire, ps_poison, ps_shock;
  engine::AnimationCurve zoneColorAlphaCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  glm::vec4 poisonColor{0.4f, 1.0f, 0.2f, 1.0f}, iceColor{0.5f, 0.8f, 1.0f, 1.0f},
      fireColor{1.0f, 0.5f, 0.1f, 1.0f}, shockColor{1.0f, 1.0f, 0.3f, 1.0f};
  engine::Ref<engine::SpriteRenderer> zoneSprite;
  VialType vialType = VialType::Poison;

  // Shows the kind's vial, takes its impact effect and colours the landing zone.
  void SetVialType(VialType type);

  void OnCreate() override;
  void OnUpdate() override;
  void Explode() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::VialBulletController::VialType,
                  {"Poison", game::VialBulletController::VialType::Poison},
                  {"Shock", game::VialBulletController::VialType::Shock},
                  {"Fire", game::VialBulletController::VialType::Fire},
                  {"Ice", game::VialBulletController::VialType::Ice})
