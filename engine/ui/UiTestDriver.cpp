/*
 * Turns a path or a screen point into a synthetic touch sent through the world's EventRouter.
 * Press rules out each obstacle in turn and stops at the first, so the reason it gives is the
 * earliest failing check. Canvases are brought up to date before a position is read or a ray is
 * cast. Tap and ObjectAt use the same router but know no intended target, so they answer with
 * whatever object was there.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/kernel/Screen.h"
#include "engine/kernel/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
constexpr int kDriverPointer = -100;  // apart from real fingers (0 and up)

PressResult Refuse(std::string reason) { return PressResult{false, std::move(reason)}; }

template <class I>
I* FirstOf(const Object& o) {
  for (auto& c : o.components())
    if (auto* i = dynamic_cast<I*>(c.get())) return i;
  return nullptr;
}
}  // namespace

Object* UiTestDriver::Find(const std::string& path) {
  if (!World::Exists() || path.empty()) return nullptr;
  const size_t slash = path.find('/');
  // With no slash, substr takes the whole path. "Canvas/Panel/Play" splits into the root "Canvas"
  // and "Panel/Play", which goes to FindChild.
  const std::string rootName = path.substr(0, slash);
  for (Scene* scene : {&World::Current().activeScene(), &World::Current().persistentScene()}) {
    for (Object* root : scene->GetRootObjects()) {
      // A root that lacks the rest of the path does not end the search, so several roots may share
      // a name.
      if (root->name() != rootName || root->isDestroying()) continue;
      if (slash == std::string::npos) return root;
      if (Object* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

std::string UiTestDriver::PathOf(const Object& object) {
  std::string path = object.name();
  for (Object* o = object.parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

PressResult UiTestDriver::Press(const std::string& path) {
  Object* target = Find(path);
  if (!target) return Refuse("no object at \"" + path + "\"");
  return Press(*target);
}

PressResult UiTestDriver::Press(Object& target) {
  const std::string name = PathOf(target);
  if (target.isDestroying()) return Refuse(name + " is being destroyed");
  if (!target.activeInHierarchy()) {
    const Object* off = &target;
    // The walk goes all the way up without stopping, so the outermost switched-off object is
    // named: with A and B off in A/B/C, the reason points at A.
    for (const Object* o = &target; o; o = o->parent())
      if (!o->activeSelf()) off = o;
    return Refuse(name + " is inactive (" + PathOf(*off) + " is switched off)");
  }
  auto* clickable = FirstOf<IPointerClickHandler>(target);
  if (!clickable) return Refuse(name + " has nothing that takes a click");
  // A handler that is not a component gives null here and skips the enabled check.
  auto* component = dynamic_cast<Component*>(clickable);
  if (component && !component->enabled()) return Refuse(name + ": its " + component->GetType().name() + " is disabled");
  if (auto* selectable = target.GetComponent<Selectable>()) {
    // The object's own flag is tested first, so a failure of the wider test below can be put down
    // to a canvas group.
    if (!selectable->interactable) return Refuse(name + " is not interactable");
    if (!selectable->IsInteractable()) return Refuse(name + " is not interactable (a canvas group above it)");
  }
  if (!EventSystem::InputEnabled()) return Refuse("interface input is disabled (no active, enabled event system)");
  // Must come before screenCenter and the raycast, or both could work from a layout that is out of
  // date.
  Canvas::UpdateAll();
  auto* rt = target.GetComponent<RectTransform>();
  if (!rt) return Refuse(name + " has no RectTransform");
  auto centre = rt->screenCenter();
  if (!centre) return Refuse(name + " cannot be seen (a world-space canvas without a camera)");
  if (centre->x < 0 || centre->y < 0 || centre->x > static_cast<float>(Screen::width()) ||
      centre->y > static_cast<float>(Screen::height()))
    return Refuse(name + " is off screen");
  if (!CanvasGroup::EffectiveBlocksRaycasts(target)) return Refuse(name + " lets touches through (a canvas group's blocksRaycasts is off)");
  EventRouter& router = World::Current().GetSystem<EventRouter>();
  Object* hit = router.RaycastTop(*centre);
  if (!hit) return Refuse(name + ": nothing under its centre takes touches");
  Object* handler = nullptr;
  // Climbs from the hit to the nearest object that takes clicks, so a label inside a button counts
  // as the button. An unrelated cover leads to another handler or to null, and both are refused.
  for (Object* o = hit; o && !handler; o = o->parent())
    if (FirstOf<IPointerClickHandler>(*o)) handler = o;
  if (handler != &target) return Refuse(name + " is covered by " + PathOf(*hit));
  router.PointerDown(kDriverPointer, *centre);
  Object* clicked = router.PointerUp(kDriverPointer, *centre, false);
  // What received the click decides the result, since handlers run by the touch down may have
  // changed the scene after the raycast.
  if (clicked != &target) return Refuse(name + ": the press did not reach it");
  return PressResult{true, {}};
}

Object* UiTestDriver::Tap(const glm::vec2& screen) {
  if (!World::Exists() || !EventSystem::InputEnabled()) return nullptr;
  Canvas::UpdateAll();
  EventRouter& router = World::Current().GetSystem<EventRouter>();
  router.PointerDown(kDriverPointer, screen);
  return router.PointerUp(kDriverPointer, screen, false);
}

Object* UiTestDriver::ObjectAt(const glm::vec2& screen) {
  if (!World::Exists()) return nullptr;
  Canvas::UpdateAll();
  return World::Current().GetSystem<EventRouter>().RaycastTop(screen);
}

}  // namespace engine
