#pragma once
// Draws a mesh deformed by its object's animator (the pose is not computed headless).
#include <string>

#include "engine/media/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
  ENGINE_TYPE(SkinnedMeshRenderer)
 public:
  std::string sharedMesh;
  bool updateWhenOffscreen = false;
  static void Reflect(FieldsBuilder<SkinnedMeshRenderer>& b) {
    b.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
  }
};

}  // namespace engine
