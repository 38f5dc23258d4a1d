#pragma once
// One gate of a split endless room: its sign and operand on a 3D text, and the trigger that applies it
// once a unit walks through.
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "flow/GateDate.h"

namespace engine {
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

// The gate's trigger, a child of the gate object. A unit of the squad passing within reach of its centre
// hides the gate and runs its action.
class GateCollider : public engine::Component {
 public:
  ENGINE_TYPE(GateCollider)

 public:
  static void Reflect(engine::FieldsBuilder<GateCollider>&) {}

  // Contacts farther than this from the trigger's centre (a large trigger) do nothing.
  static constexpr float kReach = 3.0f;

  std::function<void()> action;

  void OnTriggerEnter(engine::Collider& other) override;
};

class Gate : public engine::Component {
 public:
  ENGINE_TYPE(Gate)

 public:
  static void Reflect(engine::FieldsBuilder<Gate>& b);

  engine::Ref<engine::TextMesh> text;
  GateSerialize gateSerialize;
  engine::Ref<GateCollider> gateCollider;

  void OnStart() override;
};

}  // namespace game
