/*
 * Clears a scene's roots when it dies and lists, as borrowed pointers, those not being destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/object/Object.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

std::vector<Object*> Scene::GetRootObjects() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->isDestroying()) out.push_back(r.get());
  return out;
}

}  // namespace engine
