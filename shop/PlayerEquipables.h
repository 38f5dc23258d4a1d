#pragma once
// Holds the object the player has equipped, under the player's visual.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class PlayerEquipables : public engine::Component {
  ENGINE_TYPE(PlayerEquipables)
 public:
  static void Reflect(engine::FieldsBuilder<PlayerEquipables>& b);

  static inline engine::Ref<PlayerEquipables> Instance;

  engine::Ref<engine::Object> _playerVisualParent;

  engine::Object* PlayerVisualParent() const { return _playerVisualParent.get(); }

  void OnCreate() override;
  void OnDestroy() override;

  void SetEquipable(const engine::Object& equipable);
};

}  // namespace game
