#pragma once
// The platform's game-services account and its saved games. The account is inactive here, as the game
// expects on its platform: requests are recorded and never answered. Tests switch on a test account, whose
// saved games live in memory; its answers arrive on a later Device::Poll, never inside the request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One saved game of the account. Several entries can share a name while their copies are in conflict.
struct SavedGame {
  std::string name;
  std::string deviceName;
  double modificationDate = 0;  // Unix seconds of the last write
  std::uint64_t version = 0;    // which copy this is; unique within the account
};

using SavedGameBytes = std::vector<std::uint8_t>;

struct GameServicesCall {
  std::string operation;  // "Authenticate", "Init", "Fetch", "Save", "Load", "Delete", "Resolve"
  std::string name;       // saved game name, where the operation has one
  std::size_t bytes = 0;  // data size for "Save" and "Resolve"
  bool answered = false;  // false when the account is inactive and no answer will ever come
};

class GameServices {
 public:
  static constexpr std::size_t kMaxSavedGameBytes = 3 * 1024 * 1024;
  static constexpr std::size_t kMaxSavedGameNameLength = 100;

  using AuthenticateCallback = std::function<void(bool signedIn)>;
  using ConflictCallback = std::function<void(std::optional<std::vector<SavedGame>> conflicting)>;
  using ModifiedCallback = std::function<void(std::optional<SavedGame> changed)>;
  using FetchCallback = std::function<void(std::optional<std::vector<SavedGame>> games)>;
  using SaveCallback = std::function<void(std::optional<SavedGame> written)>;
  using LoadCallback = std::function<void(std::optional<SavedGameBytes> data)>;
  using DoneCallback = std::function<void(bool ok)>;

  // Switches on the test account; signedIn false leaves it to be signed in by Authenticate.
  static void SetTestAccount(bool signedIn);
  static bool HasAccount();
  static bool IsSignedIn();

  // Signs in the local player: true with the test account, false on a later Poll without one.
  static void Authenticate(AuthenticateCallback done);
  // Registers the handlers for conflict and change notices about the account's saved games.
  static void Init(ConflictCallback onConflict, ModifiedCallback onModified);

  // Every copy of every saved game, oldest write first.
  static void FetchSavedGames(FetchCallback done);
  // Writes data under name. When the name's copies are in conflict, only the newest copy is replaced.
  static void SaveGame(SavedGameBytes data, std::string_view name, SaveCallback done);
  // The bytes of exactly that copy (the newest under its name when version is 0); none when it is gone.
  static void LoadGame(const SavedGame& game, LoadCallback done);
  // Deletes every copy stored under the game's name; false when there was none.
  static void DeleteGame(const SavedGame& game, DoneCallback done);
  // Replaces the listed copies (all under one name) by one copy holding data.
  static void ResolveConflicts(SavedGameBytes data, const std::vector<SavedGame>& games, DoneCallback done);

  // Test hooks. Another device writes a copy of name: with an existing copy it is a conflict (the conflict
  // handler gets every copy of that name), otherwise a change (the change handler gets the new copy).
  static void WriteFromOtherDevice(std::string_view name, SavedGameBytes data, std::string_view deviceName);
  static const std::vector<GameServicesCall>& Calls();
  static std::vector<SavedGame> StoredGames();

 private:
  friend class Device;
  static void Reset();
};

}  // namespace engine
