#pragma once
// Scene-wide searches, in scene order: the active scene's roots in order, then the persistent scene's,
// each depth first. Objects being destroyed are never found.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/kernel/Scene.h"

namespace engine {

namespace detail {
void ForEachSearchedRoot(const std::function<bool(Object&)>& visit);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::ForEachSearchedRoot([&](Object& root) {
    found = root.GetComponentInChildren<T>(includeInactive);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::ForEachSearchedRoot([&](Object& root) {
    for (T* t : root.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return true;
  });
  return out;
}

Object* FindObject(const std::string& name);  // active objects only
Object* FindWithTag(const std::string& tag);
std::vector<Object*> FindObjectsWithTag(const std::string& tag);

}  // namespace engine
