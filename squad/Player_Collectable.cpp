/*
 * Lets the squad use a level object once by touching it. OnTriggerEnter filters the contact and
 * sets hasColid, then Apply picks one of three effects by type: recruit a unit, give a bonus, or
 * change the squad's size. Recruits go through RecruitKind and removals through RemoveUnits, both
 * acting on the UnitsManager instance. Whatever the effect, the object shrinks for 0.2 s and is
 * then destroyed.
 */
#include "squad/Player_Collectable.h"

#include <string>
#include <vector>

#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TransformTweens.h"
#include "squad/HealthBarController.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(Player_Collectable, engine::Component, "Player_Collectable")

void Player_Collectable::Reflect(engine::FieldsBuilder<Player_Collectable>& b) {
  b.Field("collectableType", &Player_Collectable::type)  // "type" names the component in content
      .Field("operationType", &Player_Collectable::operationType)
      .Field("operationValue", &Player_Collectable::operationValue)
      .Field("isDivsionPunitive", &Player_Collectable::isDivsionPunitive)
      .Field("unitTypeToCollect", &Player_Collectable::unitTypeToCollect)
      .Field("bonusTypeToCollect", &Player_Collectable::bonusTypeToCollect);
}

void Player_Collectable::OnTriggerEnter(engine::Collider& other) {
  // Only a unit's body counts, not its pickup sphere.
  if (other.object().layer() != engine::LayerMask::NameToLayer("Units") ||
      !dynamic_cast<engine::CapsuleCollider*>(&other))
    return;
  engine::Log::Debug(other.object().name() + "Colliding with player");
  if (hasColid) return;
  // Set before Apply because the object stays in the level while it shrinks, and other units of
  // the squad can still walk into it.
  hasColid = true;
  Apply();
}

void Player_Collectable::Apply() {
  if (UnitsManager* squad = UnitsManager::Instance.get()) {
    switch (type) {
      case CollectableType::UNIT:
        RecruitKind(*squad, unitTypeToCollect, 1, false);
        break;
      case CollectableType::BONUS:
        ApplyBonus(*squad);
        break;
      case CollectableType::MATH_OPERATION:
        ApplyOperation(*squad);
        break;
    }
  }
  engine::DOScale(transform(), 0.0f, 0.2f)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self = engine::Ref<Player_Collectable>(this)] {
        if (Player_Collectable* used = self.get()) engine::Destroy(&used->object());
      });
}

void Player_Collectable::RecruitKind(UnitsManager& squad, UnitType kind, int copies, bool everyTemplate) {
  for (const auto& ref : squad.unitPrefabs)
    if (const UnitController* unitTemplate = ref.get(); unitTemplate && unitTemplate->type == kind) {
      for (int i = 0; i < copies; ++i) squad.RecruitUnitTemporarly(*unitTemplate);
      // A unit pickup stops at the first matching template; the ADD and MULT operations recruit
      // from every match.
      if (!everyTemplate) return;
    }
}

void Player_Collectable::ApplyBonus(UnitsManager& squad) {
  // Only HEAL and MAXHP go on to redraw the health bar; the other bonuses return at once.
  switch (bonusTypeToCollect) {
    case BonusType::FIRERATE:
      return squad.UpgradeShootRate(true);
    case BonusType::DAMAGE:
      return squad.UpgradeDamage(true);
    case BonusType::SPEED:
      return squad.UpgradeSpeed(true);
    case BonusType::SHIELD:
      return squad.GetShield(true);
    case BonusType::DRONE:
      return squad.GetDrone(true);
    case BonusType::HEAL:
      squad.SetHealthPoints(squad.HealthPoints() + kHealBonus);
      break;
    case BonusType::MAXHP:
      squad.UpgradeMaxHP(kMaxHealthBonus);
      squad.SetHealthPoints(squad.HealthPoints() + static_cast<float>(kMaxHealthBonus));
      break;
  }
  if (HealthBarController* bar = HealthBarController::Instance.get()) bar->UpdateFillAmount(squad.HealthPoints());
}

void Player_Collectable::RemoveUnits(UnitsManager& squad, int count) {
  for (int i = 0; i < count; ++i) {
    const UnitController* last = squad.units.empty() ? nullptr : squad.units.back().get();
    if (!last || last->isHero) return;
    const size_t before = squad.units.size();
    squad.KillUnit(last->type);
    if (squad.units.size() == before) return;  // nobody of that kind could die
  }
}

void Player_Collectable::ApplyOperation(UnitsManager& squad) {
  const int v = operationValue;
  switch (operationType) {
    case OperationType::ADD:
      for (int i = 0; i < v; ++i) {
        if (squad.units.empty()) return;
        // Walks the squad in order and starts over at its end: turn 4 in a squad of 3 copies the
        // unit at index 1. The size is read anew each turn because recruiting can change the list.
        const UnitController* unit = squad.units[static_cast<size_t>(i) % squad.units.size()].get();
        if (unit) RecruitKind(squad, unit->type, 1, true);
      }
      break;
    case OperationType::MULT: {
      if (v <= 1) return;
      // Collects the kinds first, since recruiting inside the loop over units could grow that list
      // and invalidate the loop. The hero is copied as a Rifle.
      std::vector<UnitType> kinds;
      for (const auto& ref : squad.units)
        if (const UnitController* unit = ref.get()) kinds.push_back(unit->isHero ? UnitType::Rifle : unit->type);
      // The units already present count as the first copy, so v - 1 are added: 4 units times 3
      // recruit 8, given one template per kind.
      for (UnitType kind : kinds) RecruitKind(squad, kind, v - 1, true);
      break;
    }
    case OperationType::SUB:
      RemoveUnits(squad, v);
      break;
    case OperationType::DIV: {
      if (v < 1) {
        engine::Log::Error("[Player_Collectable] A division by " + std::to_string(v) + " does nothing");
        return;
      }
      const int n = static_cast<int>(squad.units.size());
      // The punitive form rounds the survivors down, the other rounds up: 7 units divided by 2
      // keep 3 or 4, so 4 or 3 are to be removed. RemoveUnits still stops at the hero when the
      // result is 0.
      const int kept = isDivsionPunitive ? n / v : (n + v - 1) / v;
      RemoveUnits(squad, n - kept);
      break;
    }
    case OperationType::NONE:
      break;
  }
}

}  // namespace game
