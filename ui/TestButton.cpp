#include "ui/TestButton.h"

#include "engine/kernel/SceneManager.h"

namespace game {

ENGINE_REGISTER(TestButton, engine::Component, "TestButton")

void TestButton::LoadNextScene() {
  engine::SceneManager::LoadScene(kGameScene);
}

void TestButton::LoadPreviousScene() {
  engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace game
