#pragma once
// Where the game keeps its files: the persistent data folder (settings, saves, records written by the game)
// and the content folder (the designers' data, read only).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Paths {
 public:
  // The host's --data-dir. The path is made absolute; an empty path returns to the default.
  static void SetPersistentDataPath(const std::filesystem::path& path);
  // The set folder, else $XDG_DATA_HOME/velmorand, else $HOME/.local/share/velmorand (else "velmorand-data"
  // in the working folder when neither variable is usable). Created on demand; a folder that cannot be
  // created is logged and still returned, so the caller's own file operation fails with its own clear error.
  static std::filesystem::path PersistentDataPath();
  // The folder PersistentDataPath() answers, neither created nor checked.
  static std::filesystem::path DataFolder();
  // What keeps the game from keeping its files in DataFolder(), in plain words ("it is read-only (no
  // permission to write in it)", "the disk is full"), or nothing when it can be used. The folder is created
  // when missing; the check writes, syncs and removes a small probe file and leaves nothing else behind.
  static std::optional<std::string> DataFolderProblem();

  // The content folder; defaults to the source tree's content/ folder.
  static void SetContentPath(const std::filesystem::path& path);
  static std::filesystem::path ContentPath();
  // ContentPath()/"streaming".
  static std::filesystem::path StreamingAssetsPath();
};

}  // namespace engine
