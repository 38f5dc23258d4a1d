/*
 * Arms gates in double mode: Gate labels itself and hands its trigger an action, and the trigger,
 * on contact with a player-tagged collider, hides the gate and runs that action, which passes the
 * entry to GateManager. In other modes the action stays empty, so a contact hides the gate and
 * applies nothing.
 */
#include "flow/Gate.h"

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "flow/GameManager.h"
#include "flow/GateManager.h"
#include "publisher/GameLog.h"

namespace game {

ENGINE_REGISTER(GateCollider, engine::Component, "GateCollider")
ENGINE_REGISTER(Gate, engine::Component, "Gate")

void GateCollider::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // A contact at exactly kReach is already too far.
  if (glm::distance(other.transform().position(), transform().position()) >= kReach) return;
  GameLog::Log(other.tag() + " " + other.object().name());
  if (engine::Object* gate = object().parent()) gate->SetActive(false);
  if (action) action();
}

void Gate::Reflect(engine::FieldsBuilder<Gate>& b) {
  b.Field("text", &Gate::text)
      .Field("gateSerialize", &Gate::gateSerialize)
      .Field("gateCollider", &Gate::gateCollider);
}

void Gate::OnStart() {
  if (!GameManager::isDoubleMode) return;
  if (engine::TextMesh* label = text.get())
    label->text = gateSerialize.Des() + std::to_string(gateSerialize.value);
  // The entry is captured by copy, so the action does not depend on this Gate; the manager is
  // looked up only on contact.
  if (GateCollider* trigger = gateCollider.get())
    trigger->action = [entry = gateSerialize] {
      if (GateManager* manager = GateManager::inst.get()) manager->CreateUnit(entry);
    };
}

}  // namespace game
