/*
 * Looks layer names up in the current world's PhysicsWorld and folds them into a bit mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

int LayerMask::NameToLayer(const std::string& name) {
  return World::Current().GetSystem<PhysicsWorld>().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
  return World::Current().GetSystem<PhysicsWorld>().LayerToName(layer);
}

int32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Unsigned, so that layer 31 can set the top bit; layers 0 and 3 give 9.
  uint32_t mask = 0;
  for (const std::string& n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return static_cast<int32_t>(mask);
}

}  // namespace engine
