#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/kernel/Files.h"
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

// SQLite's wording ("unable to open database file", "attempt to write a readonly database") says little
// to a player; these say what is wrong with the file or its disk.
std::string PlainReason(sqlite3* db, int code) {
  const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "it is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "there is no permission to use it";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "it is not a sound settings database";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds it locked";
    case SQLITE_TOOBIG:
      return "the value is too large to store";
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      switch (error) {
        case ENOSPC:
        case EDQUOT:
          return "the disk is full";
        case EROFS:
          return "it is on a read-only file system";
        case EACCES:
        case EPERM:
          return "there is no permission to read and write it";
        case ENOENT:
          return "its folder does not exist";
        default:
          return std::string((code & 0xff) == SQLITE_CANTOPEN ? "it cannot be opened"
                                                              : "reading or writing it failed") +
                 (error != 0 ? " (" + std::generic_category().message(error) + ")" : std::string());
      }
    default:
      return sqlite3_errstr(code);
  }
}

// A refusal that may pass (the disk fills up, another program holds a lock) as opposed to one that every
// retry would meet again (a value too large for any store).
bool MayPass(int code) {
  switch (code & 0xff) {
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_MISUSE:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return false;
    default:
      return true;
  }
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

}  // namespace

StoreError::StoreError(std::filesystem::path file, const std::string& reason, bool damaged)
    : std::runtime_error("settings store " + file.string() + ": " + reason),
      file_(std::move(file)),
      damaged_(damaged) {}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
  // The last chance for changes a full disk refused so far.
  if (!FlushPending())
    Log::Error("[SettingsStore] " + std::to_string(pending_.size() + (pendingDeleteAll_ ? 1 : 0)) +
               " change(s) could not be written to " + Where() + " and are lost");
  for (sqlite3_stmt* s : {select_, upsert_, has_, delete_, deleteAll_}) sqlite3_finalize(s);
  // Closing the last connection checkpoints the journal into the main file.
  sqlite3_close_v2(db_);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw StoreError(file, "is a folder, not a file", false);
  const bool existed = std::filesystem::exists(file, ec);
  try {
    return OpenAt(file, file.string());
  } catch (const StoreError&) {
    // SQLite creates the file before it finds out that it cannot be used (a full disk): a store that never
    // opened leaves nothing behind.
    if (!existed)
      for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path made = file;
        made += suffix;
        std::filesystem::remove(made, ec);
      }
    throw;
  }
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
    std::string reason = PlainReason(db, rc);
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
      sqlite3_free(message);
      throw StoreError(file, "cannot open: " + PlainReason(db, code), IsDamage(code));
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
    // Keep the bad file for inspection instead of deleting it, under a name of its own so an earlier
    // damaged copy is never replaced; its journal goes with it under the matching name, and the
    // shared-memory index is derived data that SQLite rebuilds.
    std::optional<std::filesystem::path> aside = Files::KeepAside(file, {"-wal"});
    Log::Error(std::string("[SettingsStore] ") + e.what() + "; " +
               (aside ? "moved to " + aside->string() : std::string("could not be moved aside")) +
               ", starting with empty settings");
    std::filesystem::path shm = file;
    shm += "-shm";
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
  Log::Error("[SettingsStore] could not " + std::string(what) + (key.empty() ? "" : " " + Quote(key)) +
             " in " + Where() + ": " + PlainReason(db_, rc));
  return false;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t def) const {
  if (const Pending* p = FindPending(key)) return p->kind == kInt && !p->deleted ? p->i : def;
  if (pendingDeleteAll_) return def;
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
  if (const Pending* p = FindPending(key)) return p->kind == kFloat && !p->deleted ? p->f : def;
  if (pendingDeleteAll_) return def;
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
  if (const Pending* p = FindPending(key)) return p->kind == kString && !p->deleted ? p->s : std::string(def);
  if (pendingDeleteAll_) return std::string(def);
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

bool SettingsStore::HasKey(std::string_view key) const {
  if (const Pending* p = FindPending(key)) return !p->deleted;
  if (pendingDeleteAll_) return false;
  ResetGuard guard{has_};
  if (BindText(has_, 1, key) != SQLITE_OK) return false;
  int rc = sqlite3_step(has_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Run(has_, "read", key);
  return false;
}

// ---------------------------------------------------------------- writes

const SettingsStore::Pending* SettingsStore::FindPending(std::string_view key) const {
  if (pending_.empty()) return nullptr;
  auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

int SettingsStore::Apply(std::string_view key, const Pending& change) {
  sqlite3_stmt* stmt = change.deleted ? delete_ : upsert_;
  ResetGuard guard{stmt};
  int rc = BindText(stmt, 1, key);
  if (!change.deleted) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, change.kind);
    if (rc == SQLITE_OK) {
      switch (change.kind) {
        case kInt:
          rc = sqlite3_bind_int(stmt, 3, change.i);
          break;
        case kFloat:
          rc = sqlite3_bind_double(stmt, 3, static_cast<double>(change.f));
          break;
        default:
          rc = BindText(stmt, 3, change.s);
          break;
      }
    }
  }
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SettingsStore::Change(std::string_view key, Pending change) {
  if (pending_.empty() && !pendingDeleteAll_) {
    const int rc = Apply(key, change);
    if (rc == SQLITE_OK) return;
    if (!MayPass(rc)) {
      Log::Error("[SettingsStore] could not " + std::string(change.deleted ? "delete " : "write ") +
                 Quote(key) + " in " + Where() + ": " + PlainReason(db_, rc));
      return;
    }
    Refused(rc);
    pending_.insert_or_assign(std::string(key), std::move(change));
    return;
  }
  // Later changes join the refused ones (the last change of a key wins), so the file never holds a newer
  // change without an older one.
  pending_.insert_or_assign(std::string(key), std::move(change));
  FlushPending();
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) {
  Change(key, Pending{kInt, value, 0.0f, {}, false});
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Change(key, Pending{kFloat, 0, value, {}, false});
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Change(key, Pending{kString, 0, 0.0f, std::string(value), false});
}
void SettingsStore::DeleteKey(std::string_view key) {
  Change(key, Pending{kInt, 0, 0.0f, {}, true});
}

void SettingsStore::DeleteAll() {
  if (pending_.empty() && !pendingDeleteAll_) {
    ResetGuard guard{deleteAll_};
    const int rc = sqlite3_step(deleteAll_);
    if (rc == SQLITE_DONE) return;
    Refused(rc);
    pendingDeleteAll_ = true;
    return;
  }
  pending_.clear();
  pendingDeleteAll_ = true;
  FlushPending();
}

void SettingsStore::Refused(int code) {
  // Said once while the refusals last: a full disk would otherwise log every single write.
  if (refusing_) return;
  refusing_ = true;
  Log::Error("[SettingsStore] could not write to " + Where() + ": " + PlainReason(db_, code) +
             "; the changes are kept in memory and written as soon as the store accepts them");
}

bool SettingsStore::FlushPending() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  // One transaction, so the queued changes reach the file all together or not at all.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && pendingDeleteAll_) {
    ResetGuard guard{deleteAll_};
    rc = sqlite3_step(deleteAll_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end();) {
    rc = Apply(it->first, it->second);
    if (rc != SQLITE_OK && !MayPass(rc)) {
      // No retry would ever take this one; it must not hold back the others.
      Log::Error("[SettingsStore] could not write " + Quote(it->first) + " in " + Where() + ": " +
                 PlainReason(db_, rc));
      it = pending_.erase(it);
      rc = SQLITE_OK;
      continue;
    }
    ++it;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Refused(rc);
    return false;
  }
  const std::size_t written = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
  pending_.clear();
  pendingDeleteAll_ = false;
  if (refusing_) {
    refusing_ = false;
    Log::Info("[SettingsStore] " + Where() + " accepts writes again; " + std::to_string(written) +
              " kept change(s) written");
  }
  return true;
}

std::string SettingsStore::Where() const {
  return file_.empty() ? std::string("memory") : file_.string();
}

void SettingsStore::Save() {
  FlushPending();
  if (file_.empty()) return;
  // A full checkpoint syncs the journal, copies it into the main file and syncs that too.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  // Said once until a checkpoint succeeds again, like refused writes.
  if (rc != SQLITE_OK && !checkpointFailing_)
    Log::Warning("[SettingsStore] could not save " + file_.string() + ": " + PlainReason(db_, rc) +
                 " (committed values stay in the journal)");
  checkpointFailing_ = rc != SQLITE_OK;
}

}  // namespace engine
