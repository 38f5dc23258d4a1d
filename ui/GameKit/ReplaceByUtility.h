#pragma once
// Replaces scene objects by copies of a model, each copy taking the replaced object's place: name, activity,
// parent, sibling position and local pose (its scale from the model or the replaced object).
#include <vector>

#include "engine/object/Object.h"

namespace game::GameKit {

class ReplaceByUtility {
 public:
  // The copy, or none when either object is missing. The replaced object is destroyed at once.
  // changeMaterial has no effect.
  static engine::Object* ReplaceBy(engine::Object* replaced, const engine::Object* model,
                                   bool scaleOverride = false, bool changeMaterial = false);
  // Every object of the list; the copies are appended to `results` when given.
  static void ReplaceBy(const std::vector<engine::Object*>& replaced, const engine::Object* model,
                        bool scaleOverride = false, bool changeMaterial = false,
                        std::vector<engine::Object*>* results = nullptr);
};

}  // namespace game::GameKit
