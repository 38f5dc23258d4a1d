#pragma once
// The persistent key-value settings store: one typed value (32-bit int, 32-bit float or UTF-8 string) per
// key, kept in an SQLite file. Every write is its own committed transaction, so a write that has returned
// survives the process being killed; Save() additionally checkpoints the journal into the main file and syncs
// it, which is what protects against losing the machine itself.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
  // As Open, but a damaged file is logged, moved aside (with its journal) under a name of its own
  // (Files::KeepAside) and replaced by an empty store, so one bad file never stops the game and no damaged
  // copy is lost. Errors that are not damage still throw.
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
  // the database refuses for a reason that may pass (a full disk, a lock) is kept in memory: reads answer
  // it, and it is written, with every change made after it, at the next write, Save() or closing that the
  // store accepts. The first refusal is logged, and the return of space once more. A write that can never
  // succeed (a value too large) is logged and dropped.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the kept changes (when the store accepts them now), then forces everything committed so far into
  // the main database file and syncs it to the disk.
  void Save();

  // The file behind the store (empty for an in-memory store).
  const std::filesystem::path& File() const { return file_; }

 private:
  SettingsStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<SettingsStore> OpenAt(const std::filesystem::path& file, const std::string& uri);
  void Prepare();
  sqlite3_stmt* Prepare(const char* sql);
  bool Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const;
  std::string Where() const;

  // A change the database has not taken yet: a typed value, or the key's deletion.
  struct Pending {
    int kind;
    std::int32_t i;
    float f;
    std::string s;
    bool deleted;
  };
  const Pending* FindPending(std::string_view key) const;
  // Runs one change as its own statement; the SQLite result code.
  int Apply(std::string_view key, const Pending& change);
  void Change(std::string_view key, Pending change);
  void Refused(int code);
  // Writes every kept change in one transaction; false (everything still kept) when it is refused.
  bool FlushPending();

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;

  std::map<std::string, Pending, std::less<>> pending_;
  // A refused DeleteAll: the file's keys count as gone, and go first when the kept changes are written.
  bool pendingDeleteAll_ = false;
  // A refusal has been logged and no write has gone through since.
  bool refusing_ = false;
  bool checkpointFailing_ = false;
};

}  // namespace engine
