/*
 * Adds thrown or driven gadgets to the common unit's shot. The spy's throw replaces the base shot,
 * while the mine and car units run the base shot first and then create their gadget from a
 * template. Gadgets live on their own after that, so the units and the tween callbacks refer to
 * them through handles that may turn out empty. The spy's cycle is closed from outside:
 * activeTurret blocks a new throw until GetNewSuitcase clears it or the turret object is gone.
 */
#include "squad/GadgetUnits.h"

#include "combat/BulletController.h"
#include "combat/IKControl.h"
#include "combat/MineController.h"
#include "combat/RemoteCarController.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/PersistentCall.h"
#include "squad/WeaponSupport.h"

namespace game {

ENGINE_REGISTER(SpyController, UnitController, "SpyController")
ENGINE_REGISTER(MineUnitController, UnitController, "MineUnitController")
ENGINE_REGISTER(OperatorCarController, UnitController, "OperatorCarController")
// A turret that knows its spy only as an object hands the suitcase back by name.
ENGINE_OPERATIONS(SpyController, ENGINE_OP(GetNewSuitcase))

namespace {
// ThrownTurret is a plain interface, not a component type, so the parts are tried by cast. The
// first match wins, and an object without one gives null.
ThrownTurret* TurretOf(engine::Object& thrown) {
  for (const auto& part : thrown.components())
    if (auto* turret = dynamic_cast<ThrownTurret*>(part.get())) return turret;
  return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- spy

void SpyController::Reflect(engine::FieldsBuilder<SpyController>& b) {
  b.Field("turretPrefab", &SpyController::turretPrefab)
      .Field("suitcase", &SpyController::suitcase)
      .Field("suitCaseHandle", &SpyController::suitCaseHandle)
      .Field("pistolHandle", &SpyController::pistolHandle)
      .Field("turretThrowPivot", &SpyController::turretThrowPivot)
      .Field("ikControl", &SpyController::ikControl);
}

void SpyController::HoldInLeftHand(engine::Object* handle) {
  if (IKControl* hands = ikControl.get()) hands->leftHandle = handle;
}

void SpyController::Initialize() {
  UnitController::Initialize();
  // Starts with the suitcase in the left hand, matching the empty activeTurret that makes the
  // first shot a throw.
  HoldInLeftHand(suitCaseHandle.get());
}

// A throw takes the place of the base shot, so nothing UnitController::Shoot does happens on that
// shot.
void SpyController::Shoot() {
  // Without a turret to throw the spy keeps to its pistol.
  if (!activeTurret && turretPrefab)
    Throw();
  else
    UnitController::Shoot();
}

void SpyController::Throw() {
  engine::Object* shape = turretPrefab.get();
  if (!shape) return;
  // The left hand moves to the pistol and the carried suitcase is hidden, as the thrown copy now
  // stands for it.
  HoldInLeftHand(pistolHandle.get());
  if (engine::Object* held = suitcase.get()) held->SetActive(false);
  engine::Object* pivot = turretThrowPivot.get();
  engine::Object* turret =
      engine::Instantiate(*shape, pivot ? pivot->transform().position() : transform().position(),
                          pivot ? pivot->transform().rotation() : transform().rotation());
  ThrownTurret* link = TurretOf(*turret);
  // The turret learns its spy before the lob starts, so the link is there when it opens.
  if (link) link->SetSpyController(this);
  // A handle, not the pointer, goes into the callback: a turret destroyed in flight is then passed
  // over on landing.
  engine::Ref<engine::Object> thrown(turret);
  weapons::LobAhead(*this, turret->transform(), TargetDistance()).OnComplete([thrown] {
    if (engine::Object* landed = thrown.get())
      if (ThrownTurret* opened = TurretOf(*landed)) opened->OpenSuitcase();
  });
  // Turns the turret to the world's zero rotation over 0.7 s, whatever the tilt of the throw
  // pivot.
  engine::DORotateQuaternion(turret->transform(), engine::Quat::Identity(), kThrowSeconds);
  // From here on Shoot takes the pistol branch.
  activeTurret = turret;
}

// Undoes what Throw did to the hand and the suitcase. It is also called by its registered name, so
// a rename must reach those callers too.
void SpyController::GetNewSuitcase() {
  HoldInLeftHand(suitCaseHandle.get());
  if (engine::Object* held = suitcase.get()) held->SetActive(true);
  activeTurret.Reset();
}

// ---------------------------------------------------------------- mines

void MineUnitController::Reflect(engine::FieldsBuilder<MineUnitController>& b) {
  b.Field("minePrefab", &MineUnitController::minePrefab);
}

void MineUnitController::Shoot() {
  UnitController::Shoot();
  MineController* shape = minePrefab.get();
  if (!shape) return;
  const glm::vec3 at = transform().position();
  // The mine starts at height 0.15 whatever the unit's own height: a unit at (2, 1, 5) lays it at
  // (2, 0.15, 5). It keeps the template's rotation.
  MineController* mine =
      engine::InstantiateComponent(*shape, glm::vec3(at.x, 0.15f, at.z), shape->transform().rotation());
  engine::Ref<MineController> laid(mine);
  weapons::LobAhead(*this, mine->transform(), TargetDistance()).OnComplete([laid] {
    if (MineController* landed = laid.get()) landed->Poof();
  });
  // Set on the new mine, so the template's own damage is left alone.
  mine->damage = weapons::CardDamage(*this);
}

// ---------------------------------------------------------------- cars

void OperatorCarController::Reflect(engine::FieldsBuilder<OperatorCarController>& b) {
  b.Field("remoteCarController", &OperatorCarController::remoteCarController);
}

void OperatorCarController::Shoot() {
  UnitController::Shoot();
  RemoteCarController* shape = remoteCarController.get();
  if (!shape) return;
  RemoteCarController* car = engine::InstantiateComponent(
      *shape, transform().position() + transform().forward(), transform().rotation());
  // The car's blast follows the card and the squad's damage level like every other weapon's.
  if (BulletController* bullets = bulletPrefab.get()) car->explosionDamage = bullets->GetBulletDamage();
  // Cars that are gone leave empty handles behind; dropping them at each shot keeps the list from
  // growing for as long as the unit lives.
  std::erase_if(carControllers, [](const engine::Ref<RemoteCarController>& c) { return !c; });
  carControllers.emplace_back(car);
  // The range, like the blast damage above, is set before Attack sends the car off.
  car->range = shootRange;
  car->Attack();
}

void OperatorCarController::StateChangedCallback(State newState) {
  UnitController::StateChangedCallback(newState);
  // Other states leave the cars running; only death recalls them.
  if (newState != State::Dead) return;
  for (auto& each : carControllers)
    if (RemoteCarController* car = each.get()) car->Deactivate();
  // Emptied so that a repeated Dead state finds no car to deactivate again.
  carControllers.clear();
}

}  // namespace game
