#pragma once
// Whole-file reads and writes. A write replaces the file atomically (temporary file, sync, rename, sync of
// the folder), so a crash or a kill at any moment leaves either the old or the new content, never a torn
// file.
#include <filesystem>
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

  // True when something exists at the path (errors read as false).
  static bool Exists(const std::filesystem::path& path);
  // Removes the file; true when it was removed, false when there was none or it could not be removed
  // (logged).
  static bool Delete(const std::filesystem::path& path);
};

}  // namespace engine
