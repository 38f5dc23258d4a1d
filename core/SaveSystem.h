#pragma once
// Turns the player's long-term progress into one GameData record and back. SaveGame gathers the record from
// the live managers, leaves its stream in "save.data" and returns it behind three version bytes; LoadGame
// checks a whole blob before it applies any of it, so a damaged or hostile blob changes nothing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

// A blob or file that cannot be applied: too short, not a readable stream, or not the stored record.
class SaveLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveSystem : public engine::Component {
 public:
  ENGINE_TYPE(SaveSystem)

 public:
  static constexpr const char* kFileName = "save.data";

  // The first live SaveSystem; a later one destroys its own object while this one lives.
  static inline engine::Ref<SaveSystem> instance;

  std::filesystem::path filePath;
  // The record last built or loaded; reused (and partly kept) by the next SaveGame.
  std::optional<GameData> gameData;

  // Takes the instance slot and removes a save temporary left by a kill.
  void OnCreate() override;
  void OnDestroy() override;

  // The blob: three version bytes, then the record's stream (also written to filePath). Throws
  // std::overflow_error when a version number is outside 0..255 (after the file was written) and
  // std::runtime_error when the file cannot be written.
  std::vector<std::uint8_t> SaveGame();
  // Applies a blob made by SaveGame (its version bytes are not looked at). Throws SaveLoadError before
  // anything is applied when the blob is short or its stream is not exactly the stored record.
  void LoadGame(std::span<const std::uint8_t> byteArraySave);
  // Reads "save.data" back and applies it. False, with nothing applied, when there is no file or it is
  // damaged; a damaged file is logged and moved aside under a name of its own (Files::KeepAside) for
  // inspection.
  bool LoadFromFile();

  // The three numbers of the application's version text; throws std::overflow_error outside 0..255.
  static std::vector<std::uint8_t> VersionToBytes();
  static std::vector<std::uint8_t> VersionToBytes(std::string_view versionText);
  // The version text records carry: the build's, unless a test set another.
  static std::string ApplicationVersion();
  static void SetApplicationVersionForTests(std::optional<std::string> version);

  // Brings the wallet to the saved totals, gems first: the difference is removed when the saved total is
  // lower, else added (also when equal).
  static void ApplyCurrencyTotals(int hardCurrency, int softCurrency);

  // Developer controls.
  void Test();
  void SaveVersion();
  std::array<float, 3> GetVersion() const;
  static std::vector<std::uint8_t> ReadFully(std::istream& input);

 private:
  void Gather(GameData& data);
  void Apply(const GameData& data);
  void Dump(const GameData& data) const;

  static inline std::optional<std::string> versionOverride_;
};

}  // namespace game
