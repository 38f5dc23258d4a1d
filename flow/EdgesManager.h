#pragma once
// The invisible walls at a room's edges (its direct children with a box collider): on the layer that stops
// shots, or on the one that lets them through.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class BoxCollider;
}

namespace game {

class EdgesManager : public engine::Component {
 public:
  ENGINE_TYPE(EdgesManager)

 public:
  static void Reflect(engine::FieldsBuilder<EdgesManager>& b);

  static constexpr int kStopsShots = 9;
  static constexpr int kLetsShotsThrough = 10;

  bool blockShootings = true;
  std::vector<engine::Ref<engine::BoxCollider>> edgeColliders;

  void OnStart() override;
};

}  // namespace game
