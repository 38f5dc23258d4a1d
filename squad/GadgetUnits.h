#pragma once
// The kinds that put a gadget into the room:
//   SpyController          throws a suitcase turret when none is out, else fires its pistol
//   MineUnitController     lobs a mine ahead with each shot (kind Detonator)
//   OperatorCarController  sends an explosive car with each shot; its cars stop when it falls (kind
//                          CarOperator)
#include <vector>

#include "squad/UnitController.h"

namespace game {

class IKControl;
class MineController;
class RemoteCarController;
class SpyController;

// What a thrown turret offers its spy. The turret's component implements it: the spy names itself as the
// turret's owner when it throws it, and opens it when it lands; the turret hands the suitcase back with
// SpyController::GetNewSuitcase when it is gone.
class ThrownTurret {
 public:
  virtual void SetSpyController(SpyController* spy) = 0;
  virtual void OpenSuitcase() = 0;

 protected:
  ~ThrownTurret() = default;
};

class SpyController : public UnitController {
 public:
  ENGINE_TYPE(SpyController)

 public:
  static void Reflect(engine::FieldsBuilder<SpyController>& b);

  static constexpr float kThrowSeconds = 0.7f;

  engine::Ref<engine::Object> turretPrefab;
  engine::Ref<engine::Object> suitcase;
  engine::Ref<engine::Object> suitCaseHandle, pistolHandle, turretThrowPivot;
  engine::Ref<engine::Object> activeTurret;
  engine::Ref<IKControl> ikControl;

  void Initialize() override;
  void Shoot() override;
  // The turret is gone: the suitcase is back in the hand, and the next shot throws a new one.
  void GetNewSuitcase();

 private:
  void Throw();
  void HoldInLeftHand(engine::Object* handle);
};

class MineUnitController : public UnitController {
 public:
  ENGINE_TYPE(MineUnitController)

 public:
  static void Reflect(engine::FieldsBuilder<MineUnitController>& b);

  engine::Ref<MineController> minePrefab;

  void Shoot() override;
};

class OperatorCarController : public UnitController {
 public:
  ENGINE_TYPE(OperatorCarController)

 public:
  static void Reflect(engine::FieldsBuilder<OperatorCarController>& b);

  engine::Ref<RemoteCarController> remoteCarController;
  std::vector<engine::Ref<RemoteCarController>> carControllers;

  void StateChangedCallback(State newState) override;
  void Shoot() override;
};

}  // namespace game
