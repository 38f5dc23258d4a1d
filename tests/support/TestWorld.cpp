#include "support/TestWorld.h"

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
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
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
