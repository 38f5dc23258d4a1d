#pragma once
// The binding through which the cloud save reaches the account's saved games. Each operation records its
// callback, marks its kind as running and hands the request to the service; while an operation of the same
// kind runs, a new request is answered at once with an empty result and the running one goes on. With an
// inactive account the request is only recorded and no answer ever comes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/GameServices.h"

namespace game {

struct SavedGameDataGameCenter {
  std::string deviceName;
  std::string name;
  double modificationDate = 0;
  engine::SavedGame native;  // the service's own record, handed back for loads and deletes
};

class GKNativeExtensions {
 public:
  using GamesCallback = std::function<void(std::optional<std::vector<SavedGameDataGameCenter>>)>;
  using GameCallback = std::function<void(std::optional<SavedGameDataGameCenter>)>;
  using DataCallback = std::function<void(std::optional<std::vector<std::uint8_t>>)>;
  using FlagCallback = std::function<void(bool)>;

  static void GKInit(GamesCallback conflictCallback, GameCallback modifiedCallback);
  static void GKFetchSavedGames(GamesCallback callback);
  static void GKSaveGame(std::vector<std::uint8_t> data, std::string_view savedGameName,
                         GameCallback callback);
  static void GKLoadGame(const SavedGameDataGameCenter& savedGame, DataCallback savedDataCallback);
  static void GKDeleteGame(const SavedGameDataGameCenter& savedGame, FlagCallback callback);
  static void GKResolveConflicts(std::vector<std::uint8_t> sgData,
                                 const std::vector<SavedGameDataGameCenter>& saveArray,
                                 FlagCallback callback);

  // Back to the launch state (no handlers, nothing running). For tests.
  static void Reset();
};

}  // namespace game
