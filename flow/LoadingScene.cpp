/*
 * Prepares the saved data at launch and brings in the first playable scene behind a progress bar.
 * OnStart migrates old saves, reads how many levels were completed and passes the chosen scene to
 * LoadRoutine. That routine waits for the device check, follows the load with the bar and
 * activates the scene only when the update panel is no longer in the way.
 */
#include "flow/LoadingScene.h"

#include "economy/AdventCalendarManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/RUZURE/DevicePerformanceDetecter.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/SceneManager.h"
#include "engine/log/Log.h"
#include "flow/BuildScenes.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/LoadingUIPanel.h"
#include "publisher/TJ.h"
#include "publisher/VQToolTimeManager.h"

namespace game {

ENGINE_REGISTER(LoadingScene, engine::Component, "LoadingScene")

void LoadingScene::Reflect(engine::FieldsBuilder<LoadingScene>& b) {
  b.Field("progress", &LoadingScene::progress)
      .Field("updatePannel", &LoadingScene::updatePannel)
      .Field("JMHTYSPanel", &LoadingScene::JMHTYSPanel)
      .Field("JMUIManager", &LoadingScene::JMUIManager);
}

namespace {
constexpr float kHeldProgress = 0.9f;
}

void LoadingScene::MigrateLevelToWorld() {
  if (ZqPlayerPrefs::GetInt(kPlayedV10Key, 0) != 0) return;
  // The old index must be read before its key is set to 0 below. An old save at level 7 becomes
  // world 7, level 0, with 7 levels completed; a fresh install gets zeros.
  const int oldLevel = ZqPlayerPrefs::GetInt(LevelManager::Key_CurrentLevel, 0);
  ZqPlayerPrefs::SetInt(LevelManager::Key_CurrentTheme, oldLevel);
  ZqPlayerPrefs::SetInt(LevelManager::Key_CumulativeLevel, oldLevel);
  ZqPlayerPrefs::SetInt(LevelManager::Key_CurrentLevel, 0);
  // Marks the move as done; without the flag, a second run would overwrite the world with the
  // newer level index.
  ZqPlayerPrefs::SetInt(kPlayedV10Key, 1);
}

float LoadingScene::BarValue(float loadProgress) {
  // A progress of 0.02 shows as 0.05, 0.5 shows as it is, and 0.9 shows as a full bar.
  return loadProgress < kHeldProgress ? std::max(minProgress, loadProgress) : 1.0f;
}

void LoadingScene::OnCreate() {
  RUZURE::LoadingUIPanel::StartRuZure(JMUIManager.get(), JMHTYSPanel.get());
}

void LoadingScene::OnStart() {
  if (engine::Slider* bar = progress.get()) bar->object().SetActive(true);
  RUZURE::LoadingUIPanel::StartRuZure(JMUIManager.get(), JMHTYSPanel.get());
  TJ::App_loading_show();
  VQToolTimeManager::Instance()->GetDateTimeFromNet();
  // Must come before the completed count is read below, or a player with an old save would count
  // as new and be sent to the tutorial.
  MigrateLevelToWorld();
  if (engine::Slider* bar = progress.get()) bar->SetValue(0.0f);
  const int completed = LevelManager::GetPlayerPrefCumulativeLevel();
  // The calendar may open by itself once in this launch, for a player who has completed a level.
  AdventCalendarManager::SetColdBoot(completed >= 1);
  loadScene(completed == 0 ? BuildScenes::ROOM_SCENE_INDEX : BuildScenes::MAIN_SCENE_INDEX);
}

void LoadingScene::loadScene(int sceneIndex) {
  StartRoutine(LoadRoutine(sceneIndex));
}

engine::Routine LoadingScene::LoadRoutine(int sceneIndex) {
  // The load does not begin until the device check has reported its result.
  co_await engine::WaitUntil([] { return RUZURE::DevicePerformanceDetecter::IsDetected; });
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneIndex);
  // With activation held back, the load stops at 0.9 and never reaches 1 by itself, which is why
  // BarValue treats 0.9 as complete and the loop can end.
  load->allowSceneActivation = false;
  while (true) {
    co_await engine::EndOfFrame{};
    const float shown = BarValue(load->progress);
    if (engine::Slider* bar = progress.get()) bar->SetValue(shown);
    if (shown >= 1.0f) break;
  }
  while (updatePannel.get() != nullptr && updatePannel->IsActive) co_await engine::EndOfFrame{};
  engine::Log::Info("GOTO SCENE " + std::to_string(sceneIndex));
  load->allowSceneActivation = true;
  TJ::App_loading_finish();
}

}  // namespace game
