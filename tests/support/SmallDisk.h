#pragma once
// Runs a piece of a test against a tiny file system of its own: a forked child enters a new user and mount
// namespace (no root needed where the kernel allows unprivileged namespaces), mounts a tmpfs of a few
// kilobytes and calls the body with its folder. A full disk or a read-only mount is then real, as the
// kernel reports it, and disappears with the child.
//
// The body runs in the child: it reports through its return value (the child's exit code) and what it
// prints, which the parent gets back. Without namespaces the run says so and the test skips.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

struct SmallDiskRun {
  bool available = false;  // false: no namespace could be made here; `output` says why
  int exitCode = -1;
  std::string output;
};

struct SmallDiskOptions {
  int kilobytes = 64;
  bool readOnly = false;
  // Runs the body as an ordinary user of the namespace: programs it starts keep no privileges, so
  // permissions hold even when the tests run as root.
  bool unprivileged = false;
};

namespace small_disk_detail {

inline bool WriteText(const char* file, const std::string& text) {
  int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

constexpr int kUnavailable = 77;

}  // namespace small_disk_detail

inline SmallDiskRun RunOnSmallDisk(const SmallDiskOptions& options,
                                   const std::function<int(const std::filesystem::path&)>& body) {
  namespace d = small_disk_detail;
  SmallDiskRun run;
  char pattern[] = "/tmp/velmorand-disk-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return run;
  const std::filesystem::path folder = pattern;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  std::fflush(nullptr);
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    const int inside = options.unprivileged ? 1000 : 0;
    const bool ready =
        ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && d::WriteText("/proc/self/setgroups", "deny") &&
        d::WriteText("/proc/self/uid_map", std::to_string(inside) + " " + std::to_string(uid) + " 1") &&
        d::WriteText("/proc/self/gid_map", std::to_string(inside) + " " + std::to_string(gid) + " 1") &&
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("velmorand-test", folder.c_str(), "tmpfs", options.readOnly ? MS_RDONLY : 0,
                ("size=" + std::to_string(options.kilobytes) + "k,mode=0755").c_str()) == 0;
    if (!ready) {
      std::printf("no private file system can be mounted here (%s)\n", std::strerror(errno));
      std::fflush(stdout);
      ::_exit(d::kUnavailable);
    }
    const int code = body(folder);
    std::fflush(nullptr);
    // No exit handlers: they belong to the parent's test run.
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
    run.output.append(buffer, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.available = run.exitCode != d::kUnavailable;
  return run;
}

// Checks inside a body, where the test framework's assertions would be lost with the child: each failed
// check prints its line and counts toward the body's exit code.
class ChildChecks {
 public:
  void operator()(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("failed: %s\n", what.c_str());
    ++failures_;
  }
  int ExitCode() const { return failures_ == 0 ? 0 : 1; }

 private:
  int failures_ = 0;
};

// Fills the file system that holds `folder` up to its last byte with a file named `name`.
inline void FillDisk(const std::filesystem::path& folder, const std::string& name = "filler") {
  int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string block(4096, 'x');
  for (std::size_t size = block.size(); size > 0; size /= 2)
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  ::close(fd);
}

}  // namespace testing_support
