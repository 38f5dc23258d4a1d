/*
 * Tracks a shield's own health and shows it on a bar. Contacts with objects tagged "Bullet" lead
 * to GetHit, which lowers the health, redraws the bar through UpdateHealthBar and calls Break once
 * nothing is left. Break changes the carrier's state and then destroys the shield's object.
 * Meanwhile OnUpdate keeps the bar turned to a direction read once in OnStart, and hides it when
 * the run has ended or the carrier is dead.
 */
#include "combat/EnemyShieldController.h"

#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "combat/IKControl.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(EnemyShieldController, engine::Component, "EnemyShieldController")
ENGINE_REGISTER(EnemyMissileController, engine::Component, "EnemyMissileController")
ENGINE_REGISTER(DontGoThroughThings, engine::Component, "DontGoThroughThings")

void EnemyShieldController::Reflect(engine::FieldsBuilder<EnemyShieldController>& b) {
  b.Field("maxHealthPoints", &EnemyShieldController::maxHealthPoints)
      .Field("enemyController", &EnemyShieldController::enemyController)
      .Field("ikControl", &EnemyShieldController::ikControl)
      .Field("healthBar", &EnemyShieldController::healthBar)
      .Field("fillPivot", &EnemyShieldController::fillPivot)
      .Field("breakEffect", &EnemyShieldController::breakEffect);
}

void EnemyShieldController::OnCreate() {
  currentHealthPoints = maxHealthPoints;
}

void EnemyShieldController::OnStart() {
  camDirection = EnemyController::BarFacing();
}

void EnemyShieldController::OnUpdate() {
  engine::Object* bar = healthBar.get();
  if (!bar) return;
  // A zero vector has no direction to look along, so the bar keeps its rotation in that case.
  if (camDirection != glm::vec3(0.0f)) bar->transform().SetRotation(engine::Quat::LookRotation(camDirection));
  const GameManager* run = GameManager::Instance.get();
  const bool over = run && (run->CurrentGameState == GameState::GAME_OVER ||
                            run->CurrentGameState == GameState::LEVEL_SUCCESS);
  const EnemyController* carrier = enemyController.get();
  const bool carrierDead = carrier && carrier->currentState == EnemyController::State::Dead;
  if ((over || carrierDead) && bar->activeSelf()) bar->SetActive(false);
}

void EnemyShieldController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other || !other->CompareTag("Bullet")) return;
  // A bullet that is already exploding is passed over, so a contact made during its explosion
  // costs the shield no health.
  if (const BulletController* bullet = other->GetComponent<BulletController>(); bullet && !bullet->isExploding)
    GetHit(bullet->bulletDamage);
}

void EnemyShieldController::GetHit(float damage) {
  // The clamp keeps health between 0 and the maximum: with 3 left, a hit of 5 gives -2, which
  // becomes 0, so the bar never gets a negative value.
  currentHealthPoints = engine::Mathf::Clamp(currentHealthPoints - damage, 0.0f, maxHealthPoints);
  UpdateHealthBar();
  if (currentHealthPoints <= 0.0f) Break();
}

void EnemyShieldController::UpdateHealthBar() {
  EnemyController::ShowHealthBar(healthBar.get(), fillPivot.get(), currentHealthPoints, maxHealthPoints);
}

void EnemyShieldController::Break() {
  // Two bullets can strike in the same physics step; the shield breaks once.
  if (broken_) return;
  broken_ = true;
  // The carrier outlives the shield, so what the shield gave it is undone here: hand IK off, type
  // back to Normal, accessories emptied.
  if (IKControl* arm = ikControl.get()) arm->ikActive = false;
  if (EnemyController* carrier = enemyController.get()) {
    carrier->type = EnemyType::Normal;
    carrier->accessories.clear();
  }
  // The effect is a fresh copy at the shield's position with its template's rotation, because the
  // shield's own object is destroyed next.
  if (engine::ParticleSystem* effect = breakEffect.get())
    engine::Instantiate(effect->object(), transform().position(), effect->transform().rotation());
  engine::Destroy(&object());
}

}  // namespace game
