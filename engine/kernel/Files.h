#pragma once
// Whole-file reads and writes. A write replaces the file atomically (temporary file, sync, rename, sync of
// the folder), so a crash or a kill at any moment leaves either the old or the new content, never a torn
// file.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  // The whole file as bytes; nullopt when it is missing, is not a regular file or cannot be read.
  static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // As ReadAll, for text: a leading UTF-8 byte-order mark is dropped; the bytes are otherwise unchanged.
  static std::optional<std::string> ReadText(const std::filesystem::path& path);

  // Writes "<name>.tmp" beside the target, syncs it, renames it over the target and syncs the folder.
  // Returns false on any failure, after logging an error naming the file and the reason; the old file is then
  // untouched and no temporary file is left behind (a failed sync of the folder after the rename is only a
  // warning: the new content is in place by then). The folder must exist. Failures are reported by value, not
  // by exception, because a failed save must not end the game.
  static bool WriteAll(const std::filesystem::path& path, std::string_view bytes);

  // The temporary file WriteAll writes beside `path` ("<name>.tmp") before renaming it over the target.
  static std::filesystem::path TemporaryFor(const std::filesystem::path& path);
  // Removes a temporary left beside `path` by a write that was killed before its rename (logged when one
  // was there). Only the owner of the file may call it, when no write of it is under way.
  static void RemoveStaleTemporary(const std::filesystem::path& path);

  // Moves a damaged file out of the way under a name no earlier copy has: "<name>.damaged-<yyyyMMdd-HHmmss>"
  // (UTC, from the engine's clock), then "-2", "-3", ... when that is taken, so a later damaged copy never
  // replaces an earlier one. Each companion suffix ("-wal") moves the file "<name><suffix>" along to
  // "<new name><suffix>". Returns the new name of the file, or nothing when it could not be moved (logged).
  static std::optional<std::filesystem::path> KeepAside(
      const std::filesystem::path& path, std::initializer_list<std::string_view> companions = {});

  // True when something exists at the path (errors read as false).
  static bool Exists(const std::filesystem::path& path);
  // Removes the file; true when it was removed, false when there was none or it could not be removed
  // (logged).
  static bool Delete(const std::filesystem::path& path);
};

}  // namespace engine
