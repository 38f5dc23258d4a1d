#pragma once
// The scenes of a world and the switch between them: the active scene, the persistent scene (objects kept
// across loads) and the dormant scene of loaded templates; scenes by build index as content/build.json lists
// them, loaded at the end of the frame or asynchronously with activation held back at 0.9.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/SceneManager.h"

namespace engine {

class Object;
class World;

class SceneLoader {
 public:
  SceneLoader(World& world, int asyncLoadFrames);
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;
  ~SceneLoader();

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  Scene& templates() { return *templates_; }
  Event<Scene&>& loaded() { return loaded_; }

  void Load(int buildIndex) { pendingLoad_ = buildIndex; }
  std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex);
  // At once; throws ContentError on bad content.
  void LoadNow(int buildIndex);
  int buildCount();
  void KeepAcrossLoads(Object* object);

  // The frame's last phase: a requested switch, and the progress of an asynchronous load.
  void SwitchIfRequested();
  // Drops the scenes once their objects are torn down.
  void Release();

 private:
  std::filesystem::path SceneFile(int buildIndex);

  World& world_;
  int asyncLoadFrames_;
  std::unique_ptr<Scene> persistent_, templates_, active_;
  std::vector<std::string> buildScenes_;
  bool buildScenesRead_ = false;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  Event<Scene&> loaded_;
};

}  // namespace engine
