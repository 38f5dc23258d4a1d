/*
 * Owns the active, persistent and template scenes and replaces the active one on request.
 * LoadAsync only records an operation; SwitchIfRequested advances it and, once it is allowed,
 * calls LoadNow, which tears the old scene down, builds the new one from its file and raises
 * loaded_.
 */
#include "engine/kernel/SceneLoader.h"

#include <algorithm>

#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/World.h"

namespace engine {

SceneLoader::SceneLoader(World& world, int asyncLoadFrames)
    : world_(world),
      asyncLoadFrames_(asyncLoadFrames),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      templates_(std::make_unique<Scene>("Templates", -1, false)),
      active_(std::make_unique<Scene>("Untitled", -1, true)) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Release() {
  active_.reset();
  persistent_.reset();
  templates_.reset();
}

std::filesystem::path SceneLoader::SceneFile(int buildIndex) {
  if (!buildScenesRead_) {
    // Set before the read, so build.json is read at most once even when that read throws.
    buildScenesRead_ = true;
    auto file = Paths::ContentPath() / "build.json";
    Json build = ContentLoader::ReadJsonFile(file);
    LoadContext ctx(file.string());
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
      ctx.Fail("expected {\"scenes\": [file, ...]}");
    for (auto& s : build["scenes"]) {
      if (!s.is_string()) ctx.Fail("expected {\"scenes\": [file, ...]}");
      buildScenes_.push_back(s.get<std::string>());
    }
  }
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()))
    throw ContentError("no scene with build index " + std::to_string(buildIndex));
  return Paths::ContentPath() / buildScenes_[buildIndex];
}

int SceneLoader::buildCount() {
  try {
    // Called only to fill the list; a ContentError leaves the count at whatever was read.
    SceneFile(0);
  } catch (const ContentError&) {
  }
  return static_cast<int>(buildScenes_.size());
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  // A newer request takes the place of one still pending.
  pendingAsync_ = op;
  return op;
}

void SceneLoader::SwitchIfRequested() {
  if (pendingAsync_) {
    auto& op = *pendingAsync_;
    // With two load frames the step is 0.45 and the second call reaches 0.9, where progress holds
    // until activation is allowed. The max keeps a setting of 0 from dividing by zero.
    float step = 0.9f / static_cast<float>(std::max(1, asyncLoadFrames_));
    if (op.progress < 0.9f) op.progress = std::min(0.9f, op.progress + step);
    if (op.progress >= 0.9f && op.allowSceneActivation) {
      // Taken out before the load, so a LoadAsync made while the new scene is built stays pending
      // for a later call.
      auto done = std::move(pendingAsync_);
      pendingAsync_.reset();
      LoadNow(done->buildIndex);
      done->progress = 1.0f;
      done->isDone = true;
      return;
    }
  }
  // The request is cleared before the load for the same reason, and -1 stands for none.
  if (pendingLoad_ >= 0) LoadNow(std::exchange(pendingLoad_, -1));
}

void SceneLoader::LoadNow(int buildIndex) {
  // The file is found and read before anything is torn down, so an exception from either step
  // leaves the active scene as it was.
  auto file = SceneFile(buildIndex);
  Json doc = ContentLoader::ReadJsonFile(file);
  world_.lifecycle().DestroyScene(*active_);
  // Empties the destroy queue while the old Scene object still exists.
  world_.lifecycle().RunDestroyQueue();
  std::string name = doc.is_object() && doc.contains("name") && doc["name"].is_string()
                         ? doc["name"].get<std::string>()
                         : file.stem().string();
  // The old scene object goes only once the new one is active, so nothing sees no active scene.
  auto old = std::exchange(active_, std::make_unique<Scene>(name, buildIndex, true));
  old.reset();
  // Set before the build, so the steps of the new objects already see the new load time.
  world_.time().levelLoadTime = world_.time().time;
  ContentLoader::BuildScene(doc, *active_, file.string());
  loaded_.Raise(*active_);
}

// Given a child, this moves its whole tree; trees already kept and templates stay where they are.
void SceneLoader::KeepAcrossLoads(Object* object) {
  if (!object) return;
  Object* root = object->root();
  if (root->scene() == persistent_.get() || root->scene() == templates_.get()) return;
  persistent_->AdoptRoot(*root);
}

}  // namespace engine
