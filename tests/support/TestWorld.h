#pragma once
// A fresh world per test: settings store and data folder in a temporary folder, seeded random source,
// a manual clock, a fixed frame length and a captured log.
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/kernel/World.h"

namespace testing_support {

// A temporary folder removed when the value dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The copies of `file` that were moved aside as damaged ("<name>.damaged-..."; their "-wal" companions left
// out), in name order.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file);

class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;

  engine::World& world() { return *world_; }
  engine::LogCapture& log() { return log_; }
  engine::ManualClock& clock() { return *clock_; }
  const std::filesystem::path& dataDir() const { return dir_.path(); }
  void Frames(int n) { world_->Steps(n); }
  // Tears the world down and makes a new one over the same data folder, as a relaunch would.
  void Relaunch();

 private:
  TempDir dir_;
  engine::LogCapture log_;
  std::shared_ptr<engine::ManualClock> clock_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
