#pragma once
// Scenes by build index (0 loader, 1 menu, 2 game), as content/build.json lists them.
#include <memory>

#include "engine/kernel/Scene.h"
#include "engine/kernel/Event.h"

namespace engine {

// An asynchronous load: progress rises to 0.9 and holds there until activation is allowed.
struct AsyncOperation {
  int buildIndex = -1;
  float progress = 0.0f;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  // Switches at the end of the current frame; the rest of the frame runs first.
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  // Raised after the new scene's creation and enable steps, before its start steps.
  static Event<Scene&>& sceneLoaded();
};

}  // namespace engine
