#pragma once
// A fixture for the settings classes: each test gets its own data folder and store file, empty caches and
// launch-time flags, so tests are independent and may run in parallel processes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"

namespace prefstest {

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmorand-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder);
    Relaunch();
  }
  void TearDown() override {
    engine::SettingsStore::ResetCurrent();
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
    engine::Paths::SetPersistentDataPath({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // What a new launch sees: the store reopened from its file, the caches and flags as at start-up.
  void Relaunch() {
    engine::SettingsStore::ResetCurrent();
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(StoreFile()));
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
  }

  std::filesystem::path StoreFile() const { return folder / "settings.db"; }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

  // The integer under key in the main database file alone, as it would be after a power cut: only what the
  // store was told to save is certainly there. `def` when the key (or the whole table) is not there yet.
  int SavedInt(const std::string& key, int def) { return SavedCopy()->GetInt(key, def); }
  std::string SavedString(const std::string& key) { return SavedCopy()->GetString(key, "<absent>"); }
  float SavedFloat(const std::string& key, float def) { return SavedCopy()->GetFloat(key, def); }

  std::filesystem::path folder;

 private:
  std::unique_ptr<engine::SettingsStore> SavedCopy() {
    std::filesystem::path copy = folder / "saved-copy.db";
    std::filesystem::remove(copy);
    std::filesystem::copy_file(StoreFile(), copy);
    return engine::SettingsStore::Open(copy);
  }
};

}  // namespace prefstest
