/*
 * Combines the canvas groups on an object and its ancestors into one alpha or flag. Each query
 * walks up the parents afresh, and an object without groups gets 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"

namespace engine {

ENGINE_REGISTER(CanvasGroup, Component, "CanvasGroup")

void CanvasGroup::Reflect(FieldsBuilder<CanvasGroup>& b) {
  b.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void ForEachGroup(const Object& object, F&& f) {
  for (const Object* o = &object; o; o = o->parent()) {
    // The stop takes effect only after the inner loop, so other enabled groups on the same object
    // still count. A disabled group cannot stop the walk.
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Object& object) {
  float a = 1.0f;
  // Alphas multiply, so 0.5 inside 0.5 gives 0.25. Clamping each one first keeps a value of 2 from
  // cancelling a parent's 0.5.
  ForEachGroup(object, [&](CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const Object& object) {
  bool v = true;
  ForEachGroup(object, [&](CanvasGroup& g) { v = v && g.interactable; });
  return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Object& object) {
  bool v = true;
  ForEachGroup(object, [&](CanvasGroup& g) { v = v && g.blocksRaycasts; });
  return v;
}

}  // namespace engine
