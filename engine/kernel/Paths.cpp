#include "engine/kernel/Paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"

#ifndef VELMORAND_SOURCE_DIR
#define VELMORAND_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct PathState {
  std::mutex mutex;
  std::filesystem::path dataPath;
  std::filesystem::path contentPath;
};

PathState& State() {
  static PathState state;
  return state;
}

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

std::filesystem::path Paths::PersistentDataPath() {
  std::filesystem::path path;
  {
    PathState& s = State();
    std::lock_guard lock(s.mutex);
    path = s.dataPath.empty() ? DefaultDataPath() : s.dataPath;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("[Paths] cannot create the data folder " + path.string() + ": " + ec.message());
  return path;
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
