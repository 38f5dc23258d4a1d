#pragma once
// Shows, hides and freezes a whole subtree. Groups multiply their alpha and AND their flags down the tree;
// a group with ignoreParentGroups stops the walk at itself. Alpha only changes how things look: a
// transparent group still takes touches unless blocksRaycasts is off, and interactable off leaves its
// elements hit but refusing.
#include "engine/object/Component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_TYPE(CanvasGroup)
 public:
  static void Reflect(FieldsBuilder<CanvasGroup>& b);

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The values that hold for `object` through every enabled group on it and above.
  static float EffectiveAlpha(const Object& object);
  static bool EffectiveInteractable(const Object& object);
  static bool EffectiveBlocksRaycasts(const Object& object);
};

}  // namespace engine
