/*
 * Reads whole files into memory and replaces, sets aside or deletes them, handing file errors back
 * as return values. A write goes through a temporary file beside the target: fill, sync, close,
 * rename over the target, then sync the folder. That order matters, because the rename must not
 * expose content that is not yet on the disk.
 */
#include "engine/kernel/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Gives false in every case, so a caller can log and leave in one statement. The error comes in as
// a value because building the message may change errno.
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

// One write may take fewer bytes than asked: of 10 it may accept 4, and the loop goes on with the
// other 6. Empty input succeeds without a call.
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
  // The last read comes up short and sets the fail state, so gcount decides whether its bytes are
  // kept. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end also sets the fail state, so only bad() tells a real read error.
  if (in.bad()) return std::nullopt;
  return data;
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
  auto data = ReadAll(path);
  if (data && data->starts_with("\xEF\xBB\xBF")) data->erase(0, 3);
  return data;
}

std::filesystem::path Files::TemporaryFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // Appended to the full name, which keeps the file in the target's folder; a rename cannot cross
  // filesystems.
  temp += ".tmp";
  return temp;
}

void Files::RemoveStaleTemporary(const std::filesystem::path& path) {
  const std::filesystem::path temp = TemporaryFor(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(temp, ec)) return;
  if (std::filesystem::remove(temp, ec))
    Log::Warning("[Files] removed " + temp.string() + ", left by a write that did not finish");
  else if (ec)
    Log::Error("[Files] cannot remove " + temp.string() + ": " + ec.message());
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& path,
                                                      std::initializer_list<std::string_view> companions) {
  const std::string stamp = Clock::Current().UtcNow().ToString("yyyyMMdd-HHmmss");
  auto withSuffix = [](std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
  };
  std::filesystem::path aside;
  for (int n = 1;; ++n) {
    aside = withSuffix(path, ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string()));
    bool taken = Exists(aside);
    // A rename silently replaces an existing file, so a name is free only if none of its companion
    // names exist either.
    for (std::string_view suffix : companions) taken = taken || Exists(withSuffix(aside, suffix));
    if (!taken) break;
  }
  std::error_code ec;
  // The main file moves first; if that fails, the companions stay beside it. A companion that
  // fails later is only logged.
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    Log::Error("[Files] cannot move " + path.string() + " aside to " + aside.string() + ": " + ec.message());
    return std::nullopt;
  }
  for (std::string_view suffix : companions) {
    const std::filesystem::path from = withSuffix(path, suffix);
    if (!Exists(from)) continue;
    std::filesystem::rename(from, withSuffix(aside, suffix), ec);
    if (ec) Log::Error("[Files] cannot move " + from.string() + " aside: " + ec.message());
  }
  return aside;
}

bool Files::WriteAll(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty() || !path.has_filename()) return Fail(path, "no file name", EINVAL);
  const std::filesystem::path temp = TemporaryFor(path);
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  int fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "create temporary file", errno);
  int error = 0;
  if (!WriteFully(fd, bytes) || ::fsync(fd) != 0) error = errno;
  // close can report a write error late; an earlier error is kept as the first cause.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Fail(path, "write temporary file", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    // Saved before unlink, which may overwrite errno.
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
