/*
 * Hands saved-game requests to engine::GameServices and turns the service's records into
 * SavedGameDataGameCenter on the way back. A single BindingState is shared by all the calls: a
 * request sets the flag of its kind, and the answer clears it before the caller's callback runs.
 * Every answer passes through Guarded, which compares the generation it was made in with the
 * current one. GKInit works differently, as its flag is cleared only by Reset.
 */
#include "core/GKNativeExtensions.h"

#include "engine/log/Log.h"

namespace game {

namespace {

// Each kind has its own flag, so a save may run beside a fetch, but two saves may not run
// together.
struct BindingState {
  bool initialised = false;
  bool fetchRunning = false;
  bool saveRunning = false;
  bool loadRunning = false;
  bool deleteRunning = false;
  bool resolveRunning = false;
  // The generation guards answers of requests made before a Reset.
  std::uint64_t generation = 1;
};

BindingState& State() {
  static BindingState state;
  return state;
}

SavedGameDataGameCenter Convert(const engine::SavedGame& game) {
  // The values fill the members in declaration order. deviceName and name are both strings, so
  // swapping them in the struct would still compile and mix them up here. The full record is kept
  // because later requests hand back native.
  return {game.deviceName, game.name, game.modificationDate, game};
}

std::optional<std::vector<SavedGameDataGameCenter>> ConvertList(
    const std::optional<std::vector<engine::SavedGame>>& games) {
  // No list stays distinct from an empty one, so a caller can tell a missing answer from an
  // account without saves.
  if (!games) return std::nullopt;
  std::vector<SavedGameDataGameCenter> out;
  out.reserve(games->size());
  for (const auto& game : *games) out.push_back(Convert(game));
  engine::Log::Info("Length: " + std::to_string(out.size()));
  return out;
}

// Wraps an answer so that one arriving after a Reset is dropped.
template <typename F>
auto Guarded(F&& answer) {
  return [generation = State().generation, answer = std::forward<F>(answer)](auto&&... args) mutable {
    // An answer asked for in generation 1 is ignored once Reset has moved on to 2. It then does
    // not clear a running flag either, which may by now belong to a newer request.
    if (State().generation != generation) return;
    answer(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

void GKNativeExtensions::GKInit(GamesCallback conflictCallback, GameCallback modifiedCallback) {
  // Only the first call registers handlers. A later one gets an empty answer on its conflict
  // callback, and its modified callback is dropped.
  if (State().initialised) {
    if (conflictCallback) conflictCallback(std::nullopt);
    return;
  }
  State().initialised = true;
  engine::GameServices::Init(
      Guarded([conflictCallback](std::optional<std::vector<engine::SavedGame>> games) {
        if (conflictCallback) conflictCallback(ConvertList(games));
      }),
      Guarded([modifiedCallback](std::optional<engine::SavedGame> game) {
        if (!modifiedCallback) {
          engine::Log::Info("Save complete called but there's no callback registered yet.");
          return;
        }
        modifiedCallback(game ? std::optional(Convert(*game)) : std::nullopt);
      }));
}

void GKNativeExtensions::GKFetchSavedGames(GamesCallback callback) {
  if (State().fetchRunning) {
    if (callback) callback(std::nullopt);
    return;
  }
  State().fetchRunning = true;
  engine::GameServices::FetchSavedGames(
      Guarded([callback](std::optional<std::vector<engine::SavedGame>> games) {
        // Cleared before the callback, so that the callback may itself start another fetch; the
        // other way round, that fetch would be refused.
        State().fetchRunning = false;
        if (callback) callback(ConvertList(games));
      }));
}

void GKNativeExtensions::GKSaveGame(std::vector<std::uint8_t> data, std::string_view savedGameName,
                                    GameCallback callback) {
  // A refused save is not queued: its data is dropped, and the caller has to ask again once the
  // running save has answered.
  if (State().saveRunning) {
    if (callback) callback(std::nullopt);
    return;
  }
  State().saveRunning = true;
  engine::Log::Info("SaveName: " + std::string(savedGameName));
  engine::GameServices::SaveGame(
      std::move(data), savedGameName, Guarded([callback](std::optional<engine::SavedGame> written) {
        State().saveRunning = false;
        if (!callback) {
          engine::Log::Info("Save complete called but there's no callback registered yet.");
          return;
        }
        callback(written ? std::optional(Convert(*written)) : std::nullopt);
      }));
}

void GKNativeExtensions::GKLoadGame(const SavedGameDataGameCenter& savedGame,
                                    DataCallback savedDataCallback) {
  if (State().loadRunning) {
    if (savedDataCallback) savedDataCallback(std::nullopt);
    return;
  }
  State().loadRunning = true;
  engine::GameServices::LoadGame(savedGame.native,
                                 Guarded([savedDataCallback](std::optional<engine::SavedGameBytes> data) {
                                   State().loadRunning = false;
                                   if (savedDataCallback) savedDataCallback(std::move(data));
                                 }));
}

void GKNativeExtensions::GKDeleteGame(const SavedGameDataGameCenter& savedGame, FlagCallback callback) {
  if (State().deleteRunning) {
    // False stands for a refusal as well as for a failed delete, and the caller cannot tell the
    // two apart.
    if (callback) callback(false);
    return;
  }
  State().deleteRunning = true;
  engine::GameServices::DeleteGame(savedGame.native, Guarded([callback](bool ok) {
                                     State().deleteRunning = false;
                                     if (callback) callback(ok);
                                   }));
}

void GKNativeExtensions::GKResolveConflicts(std::vector<std::uint8_t> sgData,
                                            const std::vector<SavedGameDataGameCenter>& saveArray,
                                            FlagCallback callback) {
  if (State().resolveRunning) {
    if (callback) callback(false);
    return;
  }
  State().resolveRunning = true;
  std::vector<engine::SavedGame> games;
  // The service works on its own records, so the list is unwrapped in the same order before it is
  // handed over.
  for (const auto& game : saveArray) games.push_back(game.native);
  engine::GameServices::ResolveConflicts(std::move(sgData), games, Guarded([callback](bool ok) {
                                           State().resolveRunning = false;
                                           if (callback) callback(ok);
                                         }));
}

void GKNativeExtensions::Reset() {
  // The next number is taken before the state is replaced, because a fresh BindingState starts at
  // 1 again and would match answers from the first generation.
  std::uint64_t next = State().generation + 1;
  State() = BindingState{};
  State().generation = next;
}

}  // namespace game
