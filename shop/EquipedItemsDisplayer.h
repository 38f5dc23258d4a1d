#pragma once
// Dresses a model with the cosmetic shop's selection: the colour tints its mesh, the animation is fired as
// an animator trigger, and every hat spawn point shows the selected hat. It follows every shop update.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class SpawnableDisplayer;

class EquipedItemsDisplayer : public engine::Component {
  ENGINE_TYPE(EquipedItemsDisplayer)
 public:
  static void Reflect(engine::FieldsBuilder<EquipedItemsDisplayer>& b);

  engine::Ref<engine::MeshRenderer> _meshRenderer;
  std::vector<engine::Ref<SpawnableDisplayer>> _spawnableDisplayers;
  engine::Ref<engine::Animator> _animator;
  std::string _animationWinTrigger;

  void OnCreate() override;
  // Keyboard shortcuts of the desktop build: the up arrow opens the shop.
  void OnUpdate() override;

  void UpdatePlayerSkin();
};

}  // namespace game
