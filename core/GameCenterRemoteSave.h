#pragma once
// Keeps a copy of the player's progress as the saved game "Velmorand_Save" of the game-services account and
// restores it from there. Save requests are gathered for one second and written once. On this platform the
// account never signs in, so requests are dropped and nothing is fetched or loaded; the flows below are what
// a signed-in account gets (AuthenticateUser signs in; nothing in the game calls it yet).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/GKNativeExtensions.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class GameCenterRemoteSave : public engine::Component {
 public:
  ENGINE_TYPE(GameCenterRemoteSave)

 public:
  static constexpr const char* kActivatedKey = "HasRemoteSaveActivated";
  static inline engine::Ref<GameCenterRemoteSave> Instance;

  std::string saveName = "Velmorand_Save";
  bool hasRemoteSaveActivated = false;
  bool loginSuccessful = false;
  std::vector<std::uint8_t> previousSave;
  bool saveFetched = false;
  bool fetchSaveInProgress = false;
  bool loadingInProgress = false;
  bool saveAsked = false;
  bool saveFetchSucceed = false;
  bool hasConflict = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // Asks for a cloud copy; one request is pending at a time and is carried out ("RealSave") a second later.
  void Save();
  // Flips the player's cloud-save setting and stores it.
  void SwitchRemoteSave();
  // Signs in, registers the conflict and change handlers and fetches the saved games two seconds later.
  void AuthenticateUser();

  // The cloud blob: the three version bytes, then the save system's blob (which starts with them again).
  std::vector<std::uint8_t> BuildSave();
  // Applies a loaded blob: the save system's record for major version 8 or more, the older fixed layout
  // otherwise. Errors are logged; nothing of a blob that fails its checks is applied.
  void LoadSave(std::span<const std::uint8_t> data);

  void HandleConflicts(const std::vector<SavedGameDataGameCenter>& conflictedGames);
  void InvokeFetchSave();
  void RealSave();
  void SetLoadingScreen(bool state);

 private:
  void OnConflict(std::optional<std::vector<SavedGameDataGameCenter>> games);
  void OnModified(std::optional<SavedGameDataGameCenter> game);
  void OnFetched(std::optional<std::vector<SavedGameDataGameCenter>> saves);
  void OnSaved(std::optional<SavedGameDataGameCenter> written);
  void WriteBlob();
  void LoadLegacy(std::span<const std::uint8_t> data);
};

}  // namespace game
