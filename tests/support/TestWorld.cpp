/*
 * Gives each test its own world over a throwaway folder. The constructor points the global paths,
 * settings store and clock at the test's own before it builds the world, and the destructor drops
 * the world before it resets the store and the clock. Relaunch swaps only store and world, so
 * folder and clock carry over.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/device/Device.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmorand-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports a failed removal instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".damaged-";
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    // For "settings.db", "settings.db.damaged-1" is kept and "settings.db.damaged-1-wal" is not.
    if (name.starts_with(prefix) && !name.ends_with("-wal")) kept.push_back(entry.path());
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

WorldTest::WorldTest() : clock_(std::make_shared<engine::ManualClock>()) {
  engine::Paths::SetPersistentDataPath(dir_.path());
  engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
  engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(dir_.path() / "settings.db"));
  engine::Clock::SetCurrent(clock_);
  engine::Device::Reset();
  world_ = std::make_unique<engine::World>();
}

WorldTest::~WorldTest() {
  world_.reset();
  engine::SettingsStore::ResetCurrent();
  engine::Clock::SetCurrent(nullptr);
}

void WorldTest::Relaunch() {
  world_.reset();
  engine::SettingsStore::ResetCurrent();
  engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(dir_.path() / "settings.db"));
  world_ = std::make_unique<engine::World>();
}

}  // namespace testing_support
