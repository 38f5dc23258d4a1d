/*
 * Owns a scene's roots in order: AdoptRoot takes a tree from its present owner and hands it to
 * AddRoot, which marks the whole tree with this scene before storing it.
 */
#include "engine/kernel/Scene.h"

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

void Scene::AddRoot(std::unique_ptr<Object> root) {
  root->SetSceneRecursive(this);
  roots_.push_back(std::move(root));
}

void Scene::AdoptRoot(Object& root) {
  if (auto owned = root.DetachFromOwner()) AddRoot(std::move(owned));
}

}  // namespace engine
