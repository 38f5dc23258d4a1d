/*
 * Searches by name or tag through the roots of the active scene and then of the persistent scene,
 * walking each tree depth first. Visitors return false to stop, so a single-result search ends at
 * its first match, while the collecting search returns true throughout and covers both scenes.
 */
#include "engine/kernel/Find.h"

#include "engine/kernel/World.h"

namespace engine {

void detail::ForEachSearchedRoot(const std::function<bool(Object&)>& visit) {
  World& w = World::Current();
  for (Scene* scene : {&w.activeScene(), &w.persistentScene()})
    for (Object* root : scene->GetRootObjects())
      if (!visit(*root)) return;
}

Object* FindObject(const std::string& name) {
  Object* found = nullptr;
  detail::ForEachSearchedRoot([&](Object& root) {
    root.VisitDepthFirst(false, [&](const Object& o) {
      if (o.name() == name) found = const_cast<Object*>(&o);
      return found == nullptr;
    });
    // The inner result ends the walk within one tree; this one keeps the next roots from being
    // searched.
    return found == nullptr;
  });
  return found;
}

std::vector<Object*> FindObjectsWithTag(const std::string& tag) {
  std::vector<Object*> out;
  detail::ForEachSearchedRoot([&](Object& root) {
    root.VisitDepthFirst(false, [&](const Object& o) {
      if (o.tag() == tag) out.push_back(const_cast<Object*>(&o));
      return true;
    });
    return true;
  });
  return out;
}

Object* FindWithTag(const std::string& tag) {
  Object* found = nullptr;
  detail::ForEachSearchedRoot([&](Object& root) {
    root.VisitDepthFirst(false, [&](const Object& o) {
      if (o.tag() == tag) found = const_cast<Object*>(&o);
      return found == nullptr;
    });
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
