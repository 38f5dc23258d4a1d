/*
 * Loads a scene by its fixed number, 2 for the game and 1 for the menu, through two operations
 * registered under their names.
 */
#include "ui/TestButton.h"

#include "engine/kernel/SceneManager.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(TestButton, engine::Component, "TestButton")
ENGINE_OPERATIONS(TestButton, ENGINE_OP(LoadNextScene), ENGINE_OP(LoadPreviousScene))

void TestButton::LoadNextScene() {
  engine::SceneManager::LoadScene(kGameScene);
}

void TestButton::LoadPreviousScene() {
  engine::SceneManager::LoadScene(kMenuScene);
}

}  // namespace game
