#pragma once
// Where the game keeps its files: the persistent data folder (settings, saves, records written by the game)
// and the content folder (the designers' data, read only).
#include <filesystem>

namespace engine {

class Paths {
 public:
  // The host's --data-dir. The path is made absolute; an empty path returns to the default.
  static void SetPersistentDataPath(const std::filesystem::path& path);
  // The set folder, else $XDG_DATA_HOME/velmorand, else $HOME/.local/share/velmorand (else "velmorand-data"
  // in the working folder when neither variable is usable). Created on demand; a folder that cannot be
  // created is logged and still returned, so the caller's own file operation fails with its own clear error.
  static std::filesystem::path PersistentDataPath();

  // The content folder; defaults to the source tree's content/ folder.
  static void SetContentPath(const std::filesystem::path& path);
  static std::filesystem::path ContentPath();
  // ContentPath()/"streaming".
  static std::filesystem::path StreamingAssetsPath();
};

}  // namespace engine
