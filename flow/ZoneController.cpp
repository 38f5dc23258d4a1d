/*
 * Tracks which squad members stand in the zone and swaps its material when the whole squad is in.
 * Trigger events edit inside_, and Recount prunes it against the current squad to give inUnits.
 * UpdateZone turns that count into everybodyIn, then reports and recolours when the state changes.
 * Subclasses can ask WholeSquadIn directly, which recounts first.
 */
#include "flow/ZoneController.h"

#include <algorithm>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "publisher/GameLog.h"
#include "publisher/TJ.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(ZoneController, engine::Component, "ZoneController")

void ZoneController::Reflect(engine::FieldsBuilder<ZoneController>& b) {
  b.Field("zoneRenderers", &ZoneController::zoneRenderers)
      .Field("baseMaterial", &ZoneController::baseMaterial)
      .Field("inMaterial", &ZoneController::inMaterial);
}

namespace {

// A unit's body is its capsule; its other colliders (the pickup sphere) do not stand in zones.
UnitController* UnitBody(engine::Collider& other) {
  // Returns null for anything but a capsule tagged Player, and callers ignore the event then.
  if (!dynamic_cast<engine::CapsuleCollider*>(&other) || !other.CompareTag("Player")) return nullptr;
  return other.object().GetComponentInParent<UnitController>(true);
}

}  // namespace

void ZoneController::OnStart() {
  ApplyMaterial(baseMaterial.get());
  // Starts at nothing and grows to full size within a second, swinging slightly past it on the
  // way.
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::DOScale(transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
}

void ZoneController::OnTriggerEnter(engine::Collider& other) {
  UnitController* unit = UnitBody(other);
  if (!unit) return;
  // A unit is listed once however often it enters; a duplicate would push the count above the
  // number of units present.
  if (std::find(inside_.begin(), inside_.end(), engine::Ref<UnitController>(unit)) == inside_.end())
    inside_.emplace_back(unit);
  Recount();
}

void ZoneController::OnTriggerExit(engine::Collider& other) {
  UnitController* unit = UnitBody(other);
  if (!unit) return;
  std::erase(inside_, engine::Ref<UnitController>(unit));
  Recount();
}

void ZoneController::Recount() {
  const UnitsManager* squad = UnitsManager::Instance.get();
  // Drops units that were destroyed or have left the squad, so the count doesn't depend on an exit
  // event for them. Without a squad manager the list is emptied.
  std::erase_if(inside_, [squad](const engine::Ref<UnitController>& unit) {
    return !unit || !squad || std::find(squad->units.begin(), squad->units.end(), unit) == squad->units.end();
  });
  inUnits = static_cast<int>(inside_.size());
}

bool ZoneController::WholeSquadIn() {
  Recount();
  const UnitsManager* squad = UnitsManager::Instance.get();
  const int size = squad ? static_cast<int>(squad->units.size()) : 0;
  // An empty squad never counts as whole. With five units and four inside this is false, and it
  // turns true if the fifth leaves the squad.
  return size >= 1 && inUnits == size;
}

void ZoneController::OnUpdate() {
  UpdateZone();
}

void ZoneController::UpdateZone() {
  // Called first because it refreshes inUnits, which the tests below read.
  const bool whole = WholeSquadIn();
  const UnitsManager* squad = UnitsManager::Instance.get();
  const int size = squad ? static_cast<int>(squad->units.size()) : 0;
  const GameManager* run = GameManager::Instance.get();
  // Outside play everybodyIn keeps its last value, so a pause doesn't reset the zone.
  if (run && run->IsPlaying() && inUnits <= size) {
    if (whole)
      everybodyIn = true;
    else if (inUnits < size)
      everybodyIn = false;
  }
  // The current material doubles as a record of the state already shown, so the report goes out on
  // the change rather than every frame. Stored numbers count from zero: theme 0 and room 2 are
  // logged as 1 and 3.
  if (everybodyIn && currentMaterial.get() != inMaterial.get()) {
    GameLog::Log(std::to_string(LevelManager::GetPlayerPrefCurrentTheme() + 1) + "成功" +
                 std::to_string(ZqPlayerPrefs::GetInt(RunKeys::kCurrentRoomIndex, 0) + 1));
    TJ::FinishLevel();
    ApplyMaterial(inMaterial.get());
  } else if (!everybodyIn && currentMaterial.get() != baseMaterial.get()) {
    ApplyMaterial(baseMaterial.get());
  }
}

void ZoneController::ApplyMaterial(engine::Material* material) {
  // Recorded even if no renderer is set, since UpdateZone compares against it.
  currentMaterial = material;
  for (const engine::Ref<engine::Renderer>& renderer : zoneRenderers)
    if (engine::Renderer* r = renderer.get()) r->SetSharedMaterial(material);
}

}  // namespace game
