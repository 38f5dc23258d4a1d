#pragma once
// Layer names: layer 0 is "Default"; the others come from the physics settings' "layerNames".
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // "" for an unnamed layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
