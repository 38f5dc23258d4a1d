/*
 * Holds two folder settings behind one mutex and answers where the game's files live. The setters
 * store an absolute, normalised path or an empty one; the getters work out the default on each
 * call while the stored path is empty, so a changed environment variable shows in the next answer.
 * PersistentDataPath and DataFolderProblem both start from DataFolder and touch the disk only
 * after its lock is released.
 */
#include "engine/kernel/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

#ifndef VELMORAND_SOURCE_DIR
// Used when the build defines no source folder: content is then looked for in "content" below the
// working folder.
#define VELMORAND_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct PathState {
  std::mutex mutex;
  std::filesystem::path dataPath;
  std::filesystem::path contentPath;
};

// A function-local static is built on first use, under the language's own thread-safe guard, so a
// call from another static initialiser also finds it ready.
PathState& State() {
  static PathState state;
  return state;
}

// When the working folder cannot be resolved, the path stays as given and is only normalised. From
// /srv, "saves/../data" becomes /srv/data.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(path, ec);
  return (ec ? path : abs).lexically_normal();
}

// An environment folder counts only when set, non-empty and absolute (relative values are ignored, as the
// XDG rules ask).
std::filesystem::path EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path{};
}

// A relative XDG_DATA_HOME comes back empty from EnvFolder and falls through to HOME. The last
// fallback is resolved on each call, so it follows the working folder of that moment.
std::filesystem::path DefaultDataPath() {
  if (auto xdg = EnvFolder("XDG_DATA_HOME"); !xdg.empty()) return xdg / "velmorand";
  if (auto home = EnvFolder("HOME"); !home.empty()) return home / ".local" / "share" / "velmorand";
  return Absolute("velmorand-data");
}

}  // namespace

void Paths::SetPersistentDataPath(const std::filesystem::path& path) {
  PathState& s = State();
  std::lock_guard lock(s.mutex);
  s.dataPath = path.empty() ? std::filesystem::path{} : Absolute(path);
}

std::filesystem::path Paths::DataFolder() {
  PathState& s = State();
  std::lock_guard lock(s.mutex);
  return s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
}

std::filesystem::path Paths::PersistentDataPath() {
  std::filesystem::path path = DataFolder();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("[Paths] cannot create the data folder " + path.string() + ": " + ec.message());
  return path;
}

std::optional<std::string> Paths::DataFolderProblem() {
  const std::filesystem::path folder = DataFolder();
  std::error_code ec;
  // A folder that already exists is no error here, so ec is set only when something really stands
  // in the way.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    switch (ec.value()) {
      case EACCES:
      case EPERM:
        return "it cannot be created (no permission to create it)";
      case EROFS:
        return "it cannot be created on a read-only file system";
      case ENOSPC:
      case EDQUOT:
        return "it cannot be created: the disk is full";
      case ENOTDIR:
      case EEXIST:
        return "a part of its path is a file, not a folder";
      default:
        return "it cannot be created (" + ec.message() + ")";
    }
  }
  if (!std::filesystem::is_directory(folder, ec)) return "it is a file, not a folder";
  // Listing a folder takes read permission and reaching the files in it takes execute permission,
  // so both are asked for.
  if (::access(folder.c_str(), R_OK | X_OK) != 0) return "it cannot be read (no permission to read it)";

  // Only a real write tells a full disk or a read-only mount from a usable folder. The probe is about what
  // the settings store needs to start.
  const std::filesystem::path probe = folder / (".velmorand-probe-" + std::to_string(::getpid()));
  // The process id in the name keeps two running games from sharing a probe, and O_TRUNC lets a
  // leftover file of the same name be used again.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    switch (errno) {
      case EROFS:
        return "it is on a read-only file system";
      case EACCES:
      case EPERM:
        return "it is read-only (no permission to write in it)";
      case ENOSPC:
      case EDQUOT:
        return "the disk is full";
      default:
        return "a file cannot be created in it (" + std::generic_category().message(errno) + ")";
    }
  }
  // An empty file can often still be created on a disk with no free blocks, so real data has to be
  // written.
  const std::string block(64 * 1024, '\0');
  int error = 0;
  // write may take fewer bytes than asked: after 4096 of 65536 the next call asks for the other
  // 61440. An EINTR changes neither done nor error, so the same piece is tried again.
  for (std::size_t done = 0; done < block.size() && error == 0;) {
    ssize_t n = ::write(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  // A file system may put off allocating blocks until the flush, so a full disk or quota can show
  // up only here. The code is kept in error because close and unlink may overwrite errno.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return "the disk is full";
  if (error != 0) return "writing in it failed (" + std::generic_category().message(error) + ")";
  return std::nullopt;
}

void Paths::SetContentPath(const std::filesystem::path& path) {
  PathState& s = State();
  std::lock_guard lock(s.mutex);
  s.contentPath = path.empty() ? std::filesystem::path{} : Absolute(path);
}

std::filesystem::path Paths::ContentPath() {
  PathState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.contentPath.empty()) return s.contentPath;
  return std::filesystem::path(VELMORAND_SOURCE_DIR) / "content";
}

std::filesystem::path Paths::StreamingAssetsPath() {
  return ContentPath() / "streaming";
}

}  // namespace engine
