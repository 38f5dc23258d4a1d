/*
 * Range-checks the layer names and non-colliding pairs of the settings asset; the nested scopes
 * tell the load context which key and entry a failure belongs to.
 */
#include "engine/physics/PhysicsSettings.h"

namespace engine {

ENGINE_REGISTER(PhysicsSettings, Asset, "PhysicsSettings")

void PhysicsSettings::OnLoaded(LoadContext& ctx) {
  for (auto& [name, layer] : layerNames) {
    LoadContext::Scope s(ctx, "layerNames");
    LoadContext::Scope n(ctx, name);
    if (layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
    if (name.empty()) ctx.Fail("a layer name may not be empty");
  }
  for (size_t i = 0; i < layerCollisions.size(); ++i) {
    LoadContext::Scope s(ctx, "layerCollisions");
    LoadContext::Scope n(ctx, i);
    const auto& pair = layerCollisions[i];
    // PhysicsWorld::Apply uses a pair only when it has exactly two entries, so any other length is
    // reported here.
    if (pair.size() != 2) ctx.Fail("expected a pair of layers [a, b]");
    for (int layer : pair)
      if (layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
  }
}

}  // namespace engine
