#pragma once
// The root of an interface tree. A screen-space root canvas covers the screen: its rectangle is the screen
// size divided by the scale factor (from a CanvasScaler beside it), and its Transform is placed so that its
// space maps onto screen pixels (origin bottom left). A world-space canvas is a rectangle in the world, seen
// through its camera. Nested canvases share the root's space; with overrideSorting they draw (and take
// touches) in their own sorting order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  ENGINE_TYPE(Canvas)
 public:
  static void Reflect(FieldsBuilder<Canvas>& b);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;
  Ref<Camera> worldCamera;  // camera modes; empty: the main camera
  float planeDistance = 100.0f;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  bool isScreenSpace();           // of its root canvas
  bool isScreenSpaceRoot() const;  // a root canvas in a screen-space mode
  float scaleFactor();            // of its root canvas
  glm::vec2 canvasSize();          // the root's area in canvas units
  // The sorting order its graphics use: its own when overriding or a root, else its parent canvas'.
  int effectiveSortingOrder();
  // The camera a point on the screen is seen through: empty for overlay canvases.
  Camera* eventCamera();

  // Places a screen-space root canvas over the screen (no effect on other canvases).
  void SyncRoot();

  // Solves the layout of every canvas tree and brings their Transforms in line. Runs in each frame's input
  // phase (when an event system exists) and before drawing; call it after building a panel in code to
  // read positions at once.
  static void UpdateAll();
  static std::vector<Canvas*> RootCanvases();
  // The same for one tree.
  void UpdateTree();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera},
                  {"WorldSpace", engine::RenderMode::WorldSpace})
