/*
 * Writes the chosen position under the bare keys, those of Normal mode, and loads the room scene.
 * The world and room must be saved before CorrectID runs, because it reads them back from the
 * store. The level within the world stays as it was saved.
 */
#include "flow/RoomSkip.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/SceneManager.h"
#include "engine/store/SettingsStore.h"
#include "flow/BuildScenes.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "publisher/Zq/ADManager.h"

namespace game {

ENGINE_REGISTER(RoomSkip, engine::Component, "RoomSkip")

void RoomSkip::SkipRoom(int theme, int room, int isCleared) {
  ZqPlayerPrefs::SetInt(RunKeys::kHasClearedRoom, isCleared);
  ZqPlayerPrefs::SetInt(RunKeys::kCurrentRoomIndex, room);
  ZqPlayerPrefs::SetInt(LevelManager::Key_CurrentTheme, theme);
  engine::SettingsStore::Current().SetString(RunKeys::kCurrentRoomID, CorrectID());
  engine::SceneManager::LoadScene(BuildScenes::ROOM_SCENE_INDEX);
}

// Gives an empty string when the level data or the level at the saved position cannot be found.
std::string RoomSkip::CorrectID() {
  const LevelManager* levels = LevelManager::Instance.get();
  LevelsData* data = levels ? levels->levelsData.get() : nullptr;
  if (data == nullptr) return {};
  const LevelController* level = data->LevelAtSavedPosition(LevelManager::GetPlayerPrefCurrentTheme(),
                                                            LevelManager::GetPlayerPrefCurrentLevel());
  return level ? level->SlotRoomID(ZqPlayerPrefs::GetInt(RunKeys::kCurrentRoomIndex, 0)) : std::string();
}

// Closes the banner when the component is switched off.
void RoomSkip::OnDisable() {
  if (Zq::ADManager* ads = Zq::ADManager::Instance()) ads->CloseAd("banner");
}

}  // namespace game
