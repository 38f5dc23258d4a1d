/*
 * The hero gets its body from the worn skin at creation. Each frame it works out its fire rate,
 * lets the unit base act, and then wakes inert enemies nearby. Target search sweeps a sphere,
 * keeps what a ray from the head can see and returns the entry at the asked rank by distance. The
 * waking sweep and the target search both refill nearby_, so its content holds only until the next
 * query.
 */
#include "squad/HeroController.h"

#include <algorithm>

#include "combat/EnemyController.h"
#include "economy/Chest.h"
#include "engine/kernel/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "flow/GameManager.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"

namespace game {

ENGINE_REGISTER(HeroController, UnitController, "HeroController")

void HeroController::Reflect(engine::FieldsBuilder<HeroController>& b) {
  b.Field("parentModel", &HeroController::parentModel)
      .Field("weaponObj", &HeroController::weaponObj)
      .Field("enemyActivationRadius", &HeroController::enemyActivationRadius)
      .Field("skinDefault", &HeroController::skinDefault);
}

void HeroController::OnCreate() {
  heroM = HeroManager::instance;
  // The skin comes before the base creation, so the model, head and root bone it supplies are
  // already set when the base runs.
  GetSkin();
  UnitController::OnCreate();
}

void HeroController::GetSkin() {
  engine::Object* mount = parentModel.get();
  if (!mount) return;
  // Whatever hangs under the mount goes first, so another call replaces the body instead of adding
  // a second one.
  for (engine::Object* old : mount->children()) engine::Destroy(old);
  HeroManager* heroes = heroM.get();
  const SkinScript_Hero* chosen = heroes ? heroes->GetCurrentSkin() : skinDefault.get();
  if (!chosen) return;
  engine::Object* body = engine::Instantiate(chosen->object(), mount->transform().position(),
                                             mount->transform().rotation(), mount);
  SkinScript_Hero* skin = body->GetComponent<SkinScript_Hero>();
  currentSkin = skin;
  model = body;
  if (!skin) return;
  if (engine::Object* weapon = weaponObj.get())
    if (engine::Object* hand = skin->posWeapon.get()) {
      // The local pose is zeroed after the move, so the weapon takes the exact position and
      // rotation of the skin's hand bone.
      weapon->SetParent(hand, false);
      weapon->transform().SetLocalPosition(glm::vec3(0.0f));
      weapon->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  head = skin->HeadBones;
  rootBone = skin->RootBones;
}

void HeroController::Initialize() {
  if (GameManager::gameMode == GameMode::Endless) enemyActivationRadius = kEndlessActivationRadius;
  // The hero template carries none of the per-kind bodies, so the base keeps the skin as the model and takes
  // the skin's animator.
  UnitController::Initialize();
}

void HeroController::OnStart() {
  UnitController::OnStart();
  SetType(UnitType::Rifle);
}

void HeroController::OnUpdate() {
  // Without the hero's perks the hero fires as if its FireRate perk stood at level 1.
  int perkLevel = 1;
  // Level 1 applies only without a manager; a manager that lacks the perk gives level 0.
  if (HeroManager* heroes = heroM.get()) {
    PerksStats* fireRate = heroes->GetPerks(perksType::FireRate);
    perkLevel = fireRate ? fireRate->lvlPerks : 0;
  }
  const UnitsManager* squad = UnitsManager::Instance.get();
  const int squadLevel = squad ? squad->ShootRateLevel() : 0;
  // Computed from initialShootRate each frame, so bonuses never pile up: squad level 2 and perk
  // level 3 always add five steps of shootRateInflation. It is set before the base update, which
  // then works with this frame's rate.
  shootRate = initialShootRate + shootRateInflation * static_cast<float>(squadLevel + perkLevel);
  UnitController::OnUpdate();
  CheckForDisabledEnemies();
}

void HeroController::CheckForDisabledEnemies() {
  engine::Physics::OverlapSphereNonAlloc(transform().position(), enemyActivationRadius, nearby_, targets);
  for (engine::Collider* collider : nearby_)
    if (EnemyController* enemy = collider->GetComponent<EnemyController>(); enemy && !enemy->isEnabled)
      enemy->Enable();
}

bool HeroController::hasEnemyInTargets(const std::vector<engine::Collider*>* colliders) {
  if (!colliders) return false;
  return std::any_of(colliders->begin(), colliders->end(),
                     [](const engine::Collider* c) { return c->CompareTag("Enemy"); });
}

engine::Object* HeroController::GetNearestVisibleTarget(int index) {
  const glm::vec3 here = transform().position();
  engine::Physics::OverlapSphereNonAlloc(here, shootRange, nearby_, targets);
  if (nearby_.empty()) return nullptr;
  engine::Object* eyes = head.get();
  // The line of sight starts at the head, while range and distance order are measured from the
  // hero's own position.
  const glm::vec3 from = eyes ? eyes->transform().position() : here;
  std::vector<engine::Collider*> seen;
  bool chestAdded = false;
  for (engine::Collider* candidate : nearby_) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, candidate->bounds().center - from, hit, engine::Physics::Infinity,
                                  visualObstacles))
      continue;
    if (hit.collider->CompareTag("Enemy")) {
      // Once an enemy is listed, later chests are skipped; chests listed earlier are taken out
      // after the loop.
      seen.push_back(candidate);
    } else if (hit.collider->CompareTag("Chest") && !hasEnemyInTargets(&seen)) {
      const Chest* chest = hit.collider->object().GetComponentInParent<Chest>(true);
      if (chest && !chest->isOpen) {
        seen.push_back(candidate);
        chestAdded = true;
      }
    }
  }
  // Enemies come before chests.
  if (chestAdded && hasEnemyInTargets(&seen))
    std::erase_if(seen, [](const engine::Collider* c) { return c->CompareTag("Chest"); });
  // Squared distances give the same order without roots: targets 3 and 4 away compare as 9 and 16.
  // Equal distances keep the order of the physics query.
  std::stable_sort(seen.begin(), seen.end(), [&](const engine::Collider* a, const engine::Collider* b) {
    const glm::vec3 da = a->transform().position() - here, db = b->transform().position() - here;
    return glm::dot(da, da) < glm::dot(db, db);
  });
  // The index is a rank, 0 being the nearest; a rank beyond the visible targets gives none.
  if (index < 0 || static_cast<size_t>(index) >= seen.size()) return nullptr;
  return &seen[static_cast<size_t>(index)]->object();
}

}  // namespace game
