#pragma once
// Names the mesh a MeshRenderer draws ("Sphere", "Cube" and the other built-ins, or a content mesh).
#include <string>

#include "engine/object/Component.h"

namespace engine {

class MeshFilter : public Component {
  ENGINE_TYPE(MeshFilter)
 public:
  std::string mesh;
  static void Reflect(FieldsBuilder<MeshFilter>& b) { b.Field("mesh", &MeshFilter::mesh); }
  const std::string& sharedMesh() const { return mesh; }
};

}  // namespace engine
