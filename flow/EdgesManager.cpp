/*
 * At start, collects the box colliders of the direct children and moves their objects to one of
 * two layers, chosen by blockShootings. The flag is read only then, so later changes to it move
 * nothing.
 */
#include "flow/EdgesManager.h"

#include "engine/physics/BoxCollider.h"

namespace game {

ENGINE_REGISTER(EdgesManager, engine::Component, "EdgesManager")

void EdgesManager::Reflect(engine::FieldsBuilder<EdgesManager>& b) {
  b.Field("blockShootings", &EdgesManager::blockShootings);
}

void EdgesManager::OnStart() {
  for (size_t i = 0; i < object().childCount(); ++i)
    if (auto* edge = object().child(i)->GetComponent<engine::BoxCollider>()) edgeColliders.emplace_back(edge);
  for (const engine::Ref<engine::BoxCollider>& edge : edgeColliders)
    if (edge) edge->object().SetLayer(blockShootings ? kStopsShots : kLetsShotsThrough);
}

}  // namespace game
