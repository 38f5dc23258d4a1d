#include "economy/Chest.h"

#include "combat/BulletController.h"
#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/tween/TransformTweens.h"

namespace game {

ENGINE_REGISTER(Chest, engine::Component, "Chest")

void Chest::Reflect(engine::FieldsBuilder<Chest>& b) {
  b.Field("hitsNeeded", &Chest::hitsNeeded).Field("model", &Chest::model);
}

void Chest::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other || !other->CompareTag("Bullet")) return;
  const BulletController* bullet = other->GetComponent<BulletController>();
  if (bullet && bullet->bulletType == BulletController::BulletType::Hero) TakeHit();
}

void Chest::TakeHit() {
  if (isOpen) return;
  ++hitsTaken;
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateHeavy();
  if (hitsTaken >= hitsNeeded) {
    Open();
    return;
  }
  if (engine::Object* body = model.get()) {
    const float hits = static_cast<float>(hitsTaken);
    body->transform().SetLocalScale(glm::vec3(1.0f + 0.05f * hits));
    engine::DOPunchScale(body->transform(), glm::vec3(0.1f * hits), 0.3f, 10, 1.0f);
  }
}

void Chest::Open() {
  if (isOpen) return;
  isOpen = true;
  if (AchievementsManager* achievements = AchievementsManager::Instance.get()) {
    achievements->AddAchievementProgress("CHESTS_OPENED", 1);
    achievements->AddAchievementProgress("CHESTS_OPENED_ALLTIME", 1);
  }
}

}  // namespace game
