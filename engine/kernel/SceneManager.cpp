/*
 * Static access to the scenes of the current world: every call forwards to World::Current(), which
 * throws std::logic_error while no World exists, so one must be made first.
 */
#include "engine/kernel/SceneManager.h"

#include "engine/kernel/World.h"

namespace engine {

void SceneManager::LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return World::Current().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return World::Current().sceneCountInBuildSettings(); }
Event<Scene&>& SceneManager::sceneLoaded() { return World::Current().sceneLoaded(); }

}  // namespace engine
