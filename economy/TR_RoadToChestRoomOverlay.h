#pragma once
// The road of treasure keys: one lit step and trophy per key gathered, the final step lit at three. It hides
// while the treasure room or the cosmetic shop is open.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
}

namespace game {

class TR_RoadToChestRoomOverlay : public engine::Component {
  ENGINE_TYPE(TR_RoadToChestRoomOverlay)

 public:
  static void Reflect(engine::FieldsBuilder<TR_RoadToChestRoomOverlay>& b);

  glm::vec4 _roadStepDisabledColor{0.4f, 0.4f, 0.4f, 1.0f};
  glm::vec4 _roadStepEnabledColor{1.0f, 0.85f, 0.2f, 1.0f};
  std::vector<engine::Ref<engine::Image>> _roadStepsFill;
  std::vector<engine::Ref<engine::Object>> _trophysEnabled;
  engine::Ref<engine::Image> _finalStepFill;

  void OnCreate() override;
  void OnStart() override;

  void Refresh();
};

}  // namespace game
