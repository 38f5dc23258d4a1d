#pragma once
// A portal that swallows the squad's units one by one (each shrinks away and is switched off) and ends the
// level with success once every living unit has gone through during play. Each unit counts once, however
// many of its colliders touch the portal.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Collider;
}

namespace game {

class UnitController;

class PortalController : public engine::Component {
 public:
  ENGINE_TYPE(PortalController)

 public:
  static void Reflect(engine::FieldsBuilder<PortalController>&) {}

  // Units of the squad that went through.
  int inUnits = 0;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<UnitController>> swallowed_;  // shrinking or gone through
  std::vector<engine::Ref<UnitController>> through_;
};

}  // namespace game
