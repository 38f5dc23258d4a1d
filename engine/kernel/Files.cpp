#include "engine/kernel/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

bool Fail(const std::filesystem::path& path, const char* step, int error) {
  Log::Error("[Files] cannot write " + path.string() + " (" + step + "): " + Reason(error));
  return false;
}

int OpenRetry(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(name, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteFully(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
  auto data = ReadAll(path);
  if (data && data->starts_with("\xEF\xBB\xBF")) data->erase(0, 3);
  return data;
}

bool Files::WriteAll(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return Fail(path, "no file name", EINVAL);
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  int fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "create temporary file", errno);
  int error = 0;
  if (!WriteFully(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Fail(path, "write temporary file", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "replace", error);
  }
  // The rename is durable only once the folder entry itself is on the disk. The new content is already in
  // place at this point, so a failure here is only a warning.
  int dir = OpenRetry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0)
    Log::Warning("[Files] wrote " + path.string() + " but could not sync its folder: " + Reason(errno));
  if (dir >= 0) ::close(dir);
  return true;
}

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  bool removed = std::filesystem::remove(path, ec);
  if (ec) Log::Error("[Files] cannot delete " + path.string() + ": " + ec.message());
  return removed;
}

}  // namespace engine
