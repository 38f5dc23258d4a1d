/*
 * Puts a copy of the model in place of a scene object, carrying over its name, place and pose
 * before destroying it; the list version does this entry by entry.
 */
#include "ui/GameKit/ReplaceByUtility.h"

#include "engine/kernel/World.h"

namespace game::GameKit {

engine::Object* ReplaceByUtility::ReplaceBy(engine::Object* replaced, const engine::Object* model,
                                            bool scaleOverride, bool) {
  if (replaced == nullptr || model == nullptr) return nullptr;
  engine::Object* copy = engine::Instantiate(*model, replaced->parent(), false);
  copy->SetName(replaced->name());
  copy->SetSiblingIndex(replaced->siblingIndex());
  engine::Transform& to = copy->transform();
  const engine::Transform& from = replaced->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(scaleOverride ? model->transform().localScale() : from.localScale());
  copy->SetActive(replaced->activeSelf());
  // Comes last because the steps above read from it; the caller's pointer is dead from here on.
  engine::DestroyImmediate(replaced);
  return copy;
}

void ReplaceByUtility::ReplaceBy(const std::vector<engine::Object*>& replaced, const engine::Object* model,
                                 bool scaleOverride, bool changeMaterial,
                                 std::vector<engine::Object*>* results) {
  // An object may stand in the list only once, as its replacement destroys it. A missing entry
  // yields no copy, so results can gain fewer entries than the list has.
  for (engine::Object* object : replaced) {
    engine::Object* copy = ReplaceBy(object, model, scaleOverride, changeMaterial);
    if (results && copy) results->push_back(copy);
  }
}

}  // namespace game::GameKit
