#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/kernel/Paths.h"

namespace engine {
namespace {

// The stored kind of a value. A read of another kind answers the caller's default.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr int kBusyTimeoutMs = 5000;

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Binds a view as text. SQLite binds a null pointer as SQL NULL, so an empty key must still point somewhere.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Resets a cached statement however the operation using it ends, so it never holds a read lock.
struct ResetGuard {
  sqlite3_stmt* stmt;
  ~ResetGuard() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

std::unique_ptr<SettingsStore>& CurrentSlot() {
  static std::unique_ptr<SettingsStore> slot;
  return slot;
}

std::string Quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

void MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return;
  std::filesystem::rename(from, to, ec);
  if (ec)
    Log::Error("[SettingsStore] could not move " + from.string() + " to " + to.string() + ": " +
               ec.message());
}

}  // namespace

StoreError::StoreError(std::filesystem::path file, const std::string& reason, bool damaged)
    : std::runtime_error("settings store " + file.string() + ": " + reason),
      file_(std::move(file)),
      damaged_(damaged) {}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
  for (sqlite3_stmt* s : {select_, upsert_, has_, delete_, deleteAll_}) sqlite3_finalize(s);
  // Closing the last connection checkpoints the journal into the main file.
  sqlite3_close_v2(db_);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw StoreError(file, "is a folder, not a file", false);
  return OpenAt(file, file.string());
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return OpenAt({}, ":memory:");
}

std::unique_ptr<SettingsStore> SettingsStore::OpenAt(const std::filesystem::path& file,
                                                     const std::string& name) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw StoreError(file, "cannot open: " + reason, IsDamage(rc));
  }
  // From here on the store owns the handle, so every failure path below closes it.
  std::unique_ptr<SettingsStore> store(new SettingsStore(db, file));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  auto exec = [&](const char* sql, std::vector<std::string>* rows) {
    auto collect = [](void* out, int columns, char** values, char**) -> int {
      if (columns > 0) static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
      return 0;
    };
    char* message = nullptr;
    int code = sqlite3_exec(db, sql, rows ? +collect : nullptr, rows, &message);
    if (code != SQLITE_OK) {
      std::string reason = message != nullptr ? message : sqlite3_errstr(code);
      sqlite3_free(message);
      throw StoreError(file, reason, IsDamage(code));
    }
  };

  // Write-ahead logging with NORMAL sync: a commit is appended to the journal before the call returns, so it
  // survives the process dying; only a power cut can roll back the latest commits, which Save() guards.
  std::vector<std::string> mode;
  exec("PRAGMA journal_mode=WAL", &mode);
  exec("PRAGMA synchronous=NORMAL", nullptr);
  if (!file.empty() && sqlite3_db_readonly(db, "main") == 1) throw StoreError(file, "is read-only", false);

  std::vector<std::string> check;
  exec("PRAGMA quick_check", &check);
  if (check.size() != 1 || check[0] != "ok")
    throw StoreError(file, "failed its integrity check: " + (check.empty() ? std::string("?") : check[0]),
                     true);

  exec(
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
      " WITHOUT ROWID",
      nullptr);
  store->Prepare();
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenOrRecover(const std::filesystem::path& file) {
  try {
    return Open(file);
  } catch (const StoreError& e) {
    if (!e.Damaged()) throw;
    // Keep the bad file for inspection instead of deleting it; its journal goes with it under the matching
    // name, and the shared-memory index is derived data that SQLite rebuilds.
    std::filesystem::path aside = file;
    aside += ".damaged";
    Log::Error(std::string("[SettingsStore] ") + e.what() + "; moved to " + aside.string() +
               ", starting with empty settings");
    MoveAside(file, aside);
    std::filesystem::path wal = file, walAside = aside, shm = file;
    wal += "-wal";
    walAside += "-wal";
    shm += "-shm";
    MoveAside(wal, walAside);
    std::error_code ec;
    std::filesystem::remove(shm, ec);
    return Open(file);
  }
}

SettingsStore& SettingsStore::Current() {
  auto& slot = CurrentSlot();
  if (!slot) {
    std::filesystem::path file = Paths::PersistentDataPath() / "settings.db";
    try {
      slot = OpenOrRecover(file);
    } catch (const StoreError& e) {
      // The game still runs; it just cannot remember anything this time.
      Log::Error(std::string("[SettingsStore] ") + e.what() + "; settings will not be kept after this run");
      slot = OpenInMemory();
    }
  }
  return *slot;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
  CurrentSlot() = std::move(store);
}

void SettingsStore::ResetCurrent() {
  CurrentSlot().reset();
}

sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  // A file that is a database but not laid out as ours counts as damaged.
  if (rc != SQLITE_OK)
    throw StoreError(file_, std::string("unexpected layout: ") + sqlite3_errmsg(db_), true);
  return stmt;
}

void SettingsStore::Prepare() {
  select_ = Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
  upsert_ = Prepare(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  has_ = Prepare("SELECT 1 FROM prefs WHERE key = ?1");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAll_ = Prepare("DELETE FROM prefs");
}

bool SettingsStore::Run(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  Log::Error("[SettingsStore] could not " + std::string(what) + (key.empty() ? "" : " " + Quoted(key)) +
             " in " + (file_.empty() ? std::string("memory") : file_.string()) + ": " + sqlite3_errmsg(db_));
  return false;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t def) const {
  ResetGuard guard{select_};
  if (BindText(select_, 1, key) != SQLITE_OK) return def;
  int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Run(select_, "read", key);
    return def;
  }
  if (sqlite3_column_int(select_, 0) != kInt || sqlite3_column_type(select_, 1) != SQLITE_INTEGER) return def;
  sqlite3_int64 v = sqlite3_column_int64(select_, 1);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return def;
  return static_cast<std::int32_t>(v);
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  ResetGuard guard{select_};
  if (BindText(select_, 1, key) != SQLITE_OK) return def;
  int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Run(select_, "read", key);
    return def;
  }
  if (sqlite3_column_int(select_, 0) != kFloat) return def;
  switch (sqlite3_column_type(select_, 1)) {
    case SQLITE_FLOAT:
      return static_cast<float>(sqlite3_column_double(select_, 1));
    // SQLite stores a NaN as NULL.
    case SQLITE_NULL:
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return def;
  }
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
  ResetGuard guard{select_};
  if (BindText(select_, 1, key) != SQLITE_OK) return std::string(def);
  int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Run(select_, "read", key);
    return std::string(def);
  }
  if (sqlite3_column_int(select_, 0) != kString || sqlite3_column_type(select_, 1) != SQLITE_TEXT)
    return std::string(def);
  const unsigned char* text = sqlite3_column_text(select_, 1);
  int bytes = sqlite3_column_bytes(select_, 1);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

void SettingsStore::Write(std::string_view key, int kind, std::int32_t i, float f, std::string_view s) {
  ResetGuard guard{upsert_};
  int rc = BindText(upsert_, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kind);
  if (rc == SQLITE_OK) {
    switch (kind) {
      case kInt:
        rc = sqlite3_bind_int(upsert_, 3, i);
        break;
      case kFloat:
        rc = sqlite3_bind_double(upsert_, 3, static_cast<double>(f));
        break;
      default:
        rc = BindText(upsert_, 3, s);
        break;
    }
  }
  if (rc != SQLITE_OK) {
    Log::Error("[SettingsStore] could not write " + Quoted(key) + ": " + sqlite3_errstr(rc));
    return;
  }
  Run(upsert_, "write", key);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
  Write(key, kInt, value, 0.0f, {});
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Write(key, kFloat, 0, value, {});
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, kString, 0, 0.0f, value);
}

bool SettingsStore::HasKey(std::string_view key) const {
  ResetGuard guard{has_};
  if (BindText(has_, 1, key) != SQLITE_OK) return false;
  int rc = sqlite3_step(has_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Run(has_, "read", key);
  return false;
}

void SettingsStore::DeleteKey(std::string_view key) {
  ResetGuard guard{delete_};
  if (BindText(delete_, 1, key) != SQLITE_OK) return;
  Run(delete_, "delete", key);
}

void SettingsStore::DeleteAll() {
  ResetGuard guard{deleteAll_};
  Run(deleteAll_, "delete every key", {});
}

void SettingsStore::Save() {
  if (file_.empty()) return;
  // A full checkpoint syncs the journal, copies it into the main file and syncs that too.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK)
    Log::Warning("[SettingsStore] could not save " + file_.string() + ": " + sqlite3_errmsg(db_) +
                 " (committed values stay in the journal)");
}

}  // namespace engine
