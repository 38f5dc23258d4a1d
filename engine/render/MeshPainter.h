#pragma once
// Draws triangle meshes into a frame for real: every vertex goes through the model and the view-projection,
// triangles with a corner behind the eye or facing away are dropped, and the rest are filled pixel by pixel
// with a depth test and a flat light. It is the immediate drawing of the engine: nothing is kept between
// draws but the depth of the frame being drawn.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameBuffer.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshPainter {
 public:
  // Clip space from world space, as a right-handed view with an OpenGL-style projection gives it; front
  // faces are the ones that come out counter-clockwise on the screen.
  glm::mat4 viewProjection{1.0f};
  // The direction the light travels in world space; faces turned against it are lit fully.
  glm::vec3 lightDirection{0.0f, 0.0f, -1.0f};

  // Starts drawing into `frame`: its depth is cleared to the far plane. The frame must outlive the draws.
  void Begin(FrameBuffer& frame);
  // Draws `mesh` placed by `model` in `colour`; answers how many pixels it wrote.
  int Draw(const Mesh& mesh, const glm::mat4& model, const glm::vec4& colour);

 private:
  FrameBuffer* frame_ = nullptr;
  std::vector<float> depth_;
  std::vector<glm::vec4> clip_;
};

}  // namespace engine
