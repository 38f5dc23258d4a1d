#pragma once
// A floor zone that tells whether the squad stands in it: the extraction zone of every room, and the base of
// the end and transition zones. It keeps the living units whose body (their capsule) is inside, so a unit
// that dies or is removed inside never keeps the count up, and lights up while the whole squad is in.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class UnitController;

class ZoneController : public engine::Component {
 public:
  ENGINE_TYPE(ZoneController)

 public:
  static void Reflect(engine::FieldsBuilder<ZoneController>& b);

  int inUnits = 0;
  bool everybodyIn = false;
  std::vector<engine::Ref<engine::Renderer>> zoneRenderers;
  engine::Ref<engine::Material> baseMaterial, inMaterial;
  engine::Ref<engine::Material> currentMaterial;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // At least one unit, and every living unit of the squad inside.
  bool WholeSquadIn();

 protected:
  // The zone's own per-frame step: the whole-squad flag and the look that goes with it.
  void UpdateZone();

 private:
  // Forgets units that died, left the squad or were destroyed; inUnits follows.
  void Recount();
  void ApplyMaterial(engine::Material* material);
  std::vector<engine::Ref<UnitController>> inside_;
};

}  // namespace game
