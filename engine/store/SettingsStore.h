#pragma once
// The persistent key-value settings store: one typed value (32-bit int, 32-bit float or UTF-8 string) per
// key, kept in an SQLite file. Every write is its own committed transaction, so a write that has returned
// survives the process being killed; Save() additionally checkpoints the journal into the main file and syncs
// it, which is what protects against losing the machine itself.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Raised when a store file cannot be opened or used: the message names the file and the reason.
class StoreError : public std::runtime_error {
 public:
  StoreError(std::filesystem::path file, const std::string& reason, bool damaged);
  const std::filesystem::path& File() const { return file_; }
  // True when the file exists but is not a sound settings database (as opposed to, say, a missing folder).
  bool Damaged() const { return damaged_; }

 private:
  std::filesystem::path file_;
  bool damaged_;
};

class SettingsStore {
 public:
  // Opens (creating when absent) the store in `file`. Throws StoreError when the file is unreadable or is not
  // a sound database; nothing is moved or deleted.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  // As Open, but a damaged file is logged, moved aside to "<file>.damaged" (with its journal) and replaced by
  // an empty store, so one bad file never stops the game. Errors that are not damage still throw.
  static std::unique_ptr<SettingsStore> OpenOrRecover(const std::filesystem::path& file);
  // A store that lives only in memory (nothing persists); the last resort when no file can be used.
  static std::unique_ptr<SettingsStore> OpenInMemory();

  // The process-wide store. On first use it opens "settings.db" in Paths::PersistentDataPath() through
  // OpenOrRecover; if even that fails, the error is logged and an in-memory store is used instead.
  static SettingsStore& Current();
  static void SetCurrent(std::unique_ptr<SettingsStore> store);
  // Closes the current store; the next Current() opens the default file again.
  static void ResetCurrent();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Reads answer `def` when the key is absent or holds a value of another type.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;

  // Each write replaces whatever the key held (of any type) and is committed before it returns. A write that
  // the database refuses (disk full, file damaged under us) is logged as an error; the old value stays.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Forces everything committed so far into the main database file and syncs it to the disk.
  void Save();

  // The file behind the store (empty for an in-memory store).
  const std::filesystem::path& File() const { return file_; }

 private:
  SettingsStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<SettingsStore> OpenAt(const std::filesystem::path& file, const std::string& uri);
  void Prepare();
  sqlite3_stmt* Prepare(const char* sql);
  bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const;
  void Write(std::string_view key, int kind, std::int32_t i, float f, std::string_view s);

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
