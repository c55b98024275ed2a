#include "host/data/key_value_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "host/core/log.h"
#include "host/data/paths.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Stored type tags of the "type" column.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;
// PRAGMA user_version of a store with this schema.
constexpr int kSchemaVersion = 1;

const char* const kCreateSql =
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "\"int\" INTEGER, \"real\" REAL, \"text\" TEXT);"
    "PRAGMA user_version = 1;";

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The wal-index ("-shm") file could not be opened, sized or mapped.
bool IsSharedMemoryFailure(int code) {
  return code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMMAP ||
         code == SQLITE_IOERR_SHMLOCK || code == SQLITE_READONLY_CANTINIT;
}

std::string Message(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text;
}

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  const int size = sqlite3_column_bytes(stmt, column);
  return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

int BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
  return sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The file as a URI that opens it read-only and unchanging. A store in
// write-ahead-log mode needs a writable place for its log index even to be
// read; in a read-only folder this form still reads it (what the last
// completed checkpoint holds). Every byte of the path outside the plain set
// is percent-encoded, so no character of it can add a URI parameter.
std::string ImmutableUri(const fs::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// A store file cut to nothing. Every store holds its table from its first
// open on, so an empty file lost what it held, unless a journal or log is
// beside it: then a first open was cut off before its table was written (or
// the log still holds everything), and SQLite recovers that itself.
bool EmptiedStore(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0 || ec) return false;
  for (const char* suffix : {"-journal", "-wal"}) {
    fs::path side = file;
    side += suffix;
    if (fs::exists(side, ec)) return false;
  }
  return true;
}

// SQLite makes the log and its index with the store's own mode, so a run on
// a store it could only read leaves them without the write permission. Once
// the store itself can be written again they would bar every later save,
// although they are the owner's own files: the write permission comes back
// to them. Nothing is deleted; whether the index's contents can be used is
// for SQLite's own locks on it to decide.
void GiveSideFilesWriteBack(const fs::path& file) {
  if (::access(file.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    struct stat info {};
    if (::lstat(side.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if ((info.st_mode & S_IWUSR) != 0) continue;
    ::chmod(side.c_str(), (info.st_mode & 07777) | S_IWUSR);
  }
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)), wantsFile_(true) {
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  const bool existed = fs::exists(file_, ec);

  std::string reason;
  OpenResult result = OpenResult::Ok;
  std::map<std::string, Value, std::less<>> salvaged;
  if (existed && EmptiedStore(file_)) {
    reason = "the file is empty";
    result = OpenResult::Damaged;
  } else {
    result = TryOpen(reason, true);
  }
  if (result == OpenResult::Damaged) {
    const int lost = corrupt_ ? Salvage(salvaged) : 0;
    CloseDb();
    values_.clear();
    std::string movedTo;
    if (!MoveAside(movedTo)) {
      Log::Error("KeyValueStore: Open: damaged store " + file_.string() + " (" + reason +
                 ") cannot be moved aside; keeping values in memory only");
      mayWrite_ = false;
      saveFailing_ = true;
      values_ = std::move(salvaged);
      return;
    }
    std::string carried = "; starting a fresh store";
    if (corrupt_) {
      carried = "; " + std::to_string(salvaged.size()) + " entries of it could be read and start the fresh store, " +
                std::to_string(lost) + " could not be read";
    }
    Log::Error("KeyValueStore: Open: damaged store " + file_.string() + " (" + reason + ") moved to " +
               movedTo + carried);
    std::string again;
    result = TryOpen(again, true);
    if (result != OpenResult::Ok) reason = again;
  }
  if (result != OpenResult::Ok) {
    CloseDb();
    values_.clear();
    // Nothing saved yet (a folder that cannot hold the file): the first save
    // tries again and says so if it cannot write either.
    if (!existed) return;
    Log::Error("KeyValueStore: Open: cannot read store " + file_.string() + " (" + reason +
               "); it is left as it is and this run keeps its values in memory only");
    mayWrite_ = false;
    saveFailing_ = true;
  }
  // What was read of a damaged store goes into the fresh one at once: the
  // damaged file is aside, and these values are all that is left of it.
  // Where no fresh file could be had they wait in memory.
  if (salvaged.empty()) return;
  for (auto& [key, value] : salvaged) Set(key, std::move(value));
  if (db_ != nullptr) Save();
}

KeyValueStore::~KeyValueStore() {
  if (HasUnsavedChanges()) Save();
  CloseDb();
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(std::string& reason, bool loadValues) {
  corrupt_ = false;
  GiveSideFilesWriteBack(file_);
  int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    reason = Message(db_, code);
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);

  auto fail = [this, &reason](int c) {
    reason = Message(db_, c);
    if ((c & 0xff) == SQLITE_CORRUPT) corrupt_ = true;
    return IsDamage(c) ? OpenResult::Damaged : OpenResult::Failed;
  };
  // Recovers what a save that was cut off left behind, and reads the whole
  // file once, so damage shows here rather than at some later read.
  auto check = [this, &reason, &fail](int& c) {
    Statement statement(db_, "PRAGMA quick_check");
    if ((c = statement.code()) != SQLITE_OK) return fail(c);
    if ((c = sqlite3_step(statement.get())) != SQLITE_ROW) return fail(c);
    const std::string verdict = ColumnText(statement.get(), 0);
    if (verdict != "ok") {
      reason = "integrity check: " + verdict;
      corrupt_ = true;
      return OpenResult::Damaged;
    }
    return OpenResult::Ok;
  };
  OpenResult checked = check(code);
  if (checked != OpenResult::Ok && IsSharedMemoryFailure(code)) {
    // The log index beside the file cannot be made (a full disk, a folder
    // in its place). In exclusive locking mode SQLite keeps that index in
    // this process's memory, so the store is read and written all the same;
    // only another process cannot share it while this run has it open.
    const std::string why = reason;
    CloseDb();
    code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    code = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
    checked = check(code);
    if (checked == OpenResult::Ok)
      Log::Warning("KeyValueStore: Open: the shared-memory file beside " + file_.string() + " cannot be made (" +
                   why + "); this run uses the store alone");
  }
  if (checked != OpenResult::Ok && loadValues &&
      ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_CANTOPEN)) {
    // A log-mode store in a folder that cannot be written (permissions say
    // read-only, a read-only file system cannot even open the log): read it
    // as it stands.
    CloseDb();
    code = sqlite3_open_v2(ImmutableUri(file_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_, 1);
    checked = check(code);
  }
  if (checked != OpenResult::Ok) return checked;
  const bool writable = sqlite3_db_readonly(db_, "main") == 0;

  // Schema: an empty database gets ours; anything else must be exactly ours.
  int objects = 0;
  {
    Statement count(db_, "SELECT count(*) FROM sqlite_master");
    if (count.code() != SQLITE_OK) return fail(count.code());
    if ((code = sqlite3_step(count.get())) != SQLITE_ROW) return fail(code);
    objects = sqlite3_column_int(count.get(), 0);
  }
  if (objects == 0) {
    // A file that carries this store's version but no table lost its table
    // (and every value in it): moved aside like any other damage, never
    // quietly replaced by a fresh profile.
    {
      Statement v(db_, "PRAGMA user_version");
      if (v.code() != SQLITE_OK) return fail(v.code());
      if ((code = sqlite3_step(v.get())) != SQLITE_ROW) return fail(code);
      if (sqlite3_column_int(v.get(), 0) == kSchemaVersion) {
        reason = "the store's table is gone";
        return OpenResult::Damaged;
      }
    }
    // An empty file holds nothing to read; one that cannot be written gets
    // its table at the first save that can write.
    if (!writable) return OpenResult::Ok;
    // The log mode first, so that even the table's creation costs no sync.
    if ((code = UseLogMode(true)) != SQLITE_OK) return fail(code);
    code = sqlite3_exec(db_, kCreateSql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
  } else {
    int version = -1;
    {
      Statement v(db_, "PRAGMA user_version");
      if (v.code() != SQLITE_OK) return fail(v.code());
      if ((code = sqlite3_step(v.get())) != SQLITE_ROW) return fail(code);
      version = sqlite3_column_int(v.get(), 0);
    }
    std::vector<std::string> columns;
    {
      Statement info(db_, "PRAGMA table_info(entries)");
      if (info.code() != SQLITE_OK) return fail(info.code());
      while ((code = sqlite3_step(info.get())) == SQLITE_ROW) columns.push_back(ColumnText(info.get(), 1));
      if (code != SQLITE_DONE) return fail(code);
    }
    const std::vector<std::string> expected = {"key", "type", "int", "real", "text"};
    if (version != kSchemaVersion || columns != expected) {
      reason = "not a store of this game (unknown schema)";
      return OpenResult::Damaged;
    }
  }

  // Only a file known to be ours is switched (a foreign one is moved aside
  // as it was).
  if (writable && (code = UseLogMode(false)) != SQLITE_OK) return fail(code);

  if (loadValues) {
    Statement all(db_, "SELECT key, type, \"int\", \"real\", \"text\" FROM entries");
    if (all.code() != SQLITE_OK) return fail(all.code());
    int skipped = 0;
    while ((code = sqlite3_step(all.get())) == SQLITE_ROW) {
      std::string key;
      Value value;
      if (ReadEntry(all.get(), key, value)) {
        values_[std::move(key)] = std::move(value);
      } else {
        ++skipped;
      }
    }
    if (code != SQLITE_DONE) return fail(code);
    if (skipped > 0) {
      Log::Warning("KeyValueStore: Open: skipped " + std::to_string(skipped) + " unreadable entries in " +
                   file_.string());
    }
  }
  if (!writable) return OpenResult::Ok;

  const char* upsertSql =
      "INSERT OR REPLACE INTO entries (key, type, \"int\", \"real\", \"text\") VALUES (?1, ?2, ?3, ?4, ?5)";
  if ((code = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr)) != SQLITE_OK) return fail(code);
  if ((code = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &remove_, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  if ((code = sqlite3_prepare_v2(db_, "DELETE FROM entries", -1, &removeAll_, nullptr)) != SQLITE_OK) {
    return fail(code);
  }
  return OpenResult::Ok;
}

bool KeyValueStore::ReadEntry(sqlite3_stmt* s, std::string& key, Value& value) {
  key = ColumnText(s, 0);
  const int type = sqlite3_column_int(s, 1);
  if (type == kTypeInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(v);
    return true;
  }
  if (type == kTypeFloat) {
    if (sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
      value = std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(s, 2)));
      return true;
    }
    const int ct = sqlite3_column_type(s, 3);
    // SQLite stores NaN as NULL.
    if (ct == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (ct == SQLITE_FLOAT || ct == SQLITE_INTEGER) {
      value = static_cast<float>(sqlite3_column_double(s, 3));
      return true;
    }
    return false;
  }
  if (type == kTypeString && sqlite3_column_type(s, 4) != SQLITE_NULL) {
    value = ColumnText(s, 4);
    return true;
  }
  return false;
}

int KeyValueStore::Salvage(std::map<std::string, Value, std::less<>>& rows) {
  if (db_ == nullptr) return 0;
  std::set<std::string, std::less<>> known;
  // Steps a statement until its end or the first page it cannot read.
  auto readRows = [this, &rows, &known](const char* sql, const std::string* key) {
    Statement statement(db_, sql);
    if (statement.code() != SQLITE_OK) return;
    if (key != nullptr) BindKey(statement.get(), 1, *key);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
      std::string read;
      Value value;
      if (!ReadEntry(statement.get(), read, value)) continue;
      known.insert(read);
      rows[std::move(read)] = std::move(value);
    }
  };
  const char* columns = "SELECT key, type, \"int\", \"real\", \"text\" FROM entries";
  readRows((std::string(columns) + " ORDER BY rowid").c_str(), nullptr);
  readRows((std::string(columns) + " ORDER BY rowid DESC").c_str(), nullptr);
  // The key index is a tree of its own: a damaged page of the table leaves
  // it whole, and each key it names is looked up on its own.
  for (const char* order : {"ASC", "DESC"}) {
    const std::string sql =
        std::string("SELECT key FROM entries INDEXED BY sqlite_autoindex_entries_1 ORDER BY key ") + order;
    Statement keys(db_, sql.c_str());
    if (keys.code() != SQLITE_OK) continue;
    while (sqlite3_step(keys.get()) == SQLITE_ROW) known.insert(ColumnText(keys.get(), 0));
  }
  const std::string lookup = std::string(columns) + " WHERE key = ?1";
  int lost = 0;
  for (const std::string& key : known) {
    if (rows.count(key) != 0) continue;
    readRows(lookup.c_str(), &key);
    if (rows.count(key) == 0) ++lost;
  }
  return lost;
}

int KeyValueStore::UseLogMode(bool empty) {
  if (logMode_) return SQLITE_OK;
  // The log mode is kept in the file; a store that cannot switch stays in
  // rollback mode with normal syncing, which keeps saves just as whole. An
  // empty file has nothing to lose as it switches: no sync for that.
  if (empty) sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  bool log = false;
  {
    Statement mode(db_, "PRAGMA journal_mode = WAL");
    if (mode.code() == SQLITE_OK && sqlite3_step(mode.get()) == SQLITE_ROW) log = ColumnText(mode.get(), 0) == "wal";
  }
  if (!log) return sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  // A commit in the log needs no sync to stay whole: a frame counts only
  // when the checksums of every frame before it hold, so whatever the disk
  // kept of the log is replayed up to a commit and no further. Only a
  // checkpoint, which writes the log's pages over the store, must have the
  // log on the disk before it and the store after it: checkpoints are
  // made here, with those syncs (Checkpoint), never inside a save.
  const int code = sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return code;
  // The hook takes the place of SQLite's automatic checkpoint.
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<KeyValueStore*>(self)->logPages_ = pages;
        return SQLITE_OK;
      },
      this);
  logMode_ = true;
  return SQLITE_OK;
}

void KeyValueStore::Checkpoint() {
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) logPages_ = 0;
  sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
}

bool KeyValueStore::Reconnect(std::string& reason) {
  CloseDb();
  if (TryOpen(reason, false) == OpenResult::Ok && upsert_ != nullptr) return true;
  if (reason.empty()) reason = "the file can only be read";
  CloseDb();
  return false;
}

void KeyValueStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_finalize(removeAll_);
  upsert_ = remove_ = removeAll_ = nullptr;
  // The last connection folds the log into the store as it closes: a
  // checkpoint like any other, with its syncs.
  if (db_ != nullptr && logMode_) sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
  logMode_ = false;
  logPages_ = 0;
}

bool KeyValueStore::MoveAside(std::string& movedTo) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file_;
    target += ".damaged-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    fs::rename(file_, target, ec);
    if (ec) return false;
    // A journal left beside the damaged file belongs to it: a fresh store
    // must not roll it back into itself.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      fs::path side = file_;
      side += suffix;
      if (!fs::exists(side, ec)) continue;
      fs::path sideTarget = target;
      sideTarget += suffix;
      fs::rename(side, sideTarget, ec);
    }
    movedTo = target.string();
    return true;
  }
  return false;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v != nullptr ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const auto* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : std::string(defaultValue);
}

void KeyValueStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_.emplace(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  clearPending_ = true;
}

bool KeyValueStore::SaveFailed(const std::string& reason) {
  if (!saveFailing_) {
    Log::Error("KeyValueStore: Save: cannot write " + file_.string() + " (" + reason +
               "); playing on with the values in memory");
    saveFailing_ = true;
  }
  return false;
}

bool KeyValueStore::Save() {
  if (!HasUnsavedChanges()) return true;
  if (!wantsFile_) {
    dirty_.clear();
    clearPending_ = false;
    return true;
  }
  // The file could not be read: writing the values of this run over it
  // would lose what it holds.
  if (!mayWrite_) return false;
  if (upsert_ == nullptr) {
    std::string reason;
    if (!Reconnect(reason)) return SaveFailed(reason);
  }

  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  auto failed = [this](int c) {
    const std::string message = Message(db_, c);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return SaveFailed(message);
  };
  if (code != SQLITE_OK) return failed(code);

  auto run = [](sqlite3_stmt* stmt) {
    int c = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return c == SQLITE_DONE ? SQLITE_OK : c;
  };

  int rows = 0;
  if (clearPending_) {
    if ((code = run(removeAll_)) != SQLITE_OK) return failed(code);
  }
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      BindKey(remove_, 1, key);
      if ((code = run(remove_)) != SQLITE_OK) return failed(code);
    } else {
      BindKey(upsert_, 1, key);
      if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
        sqlite3_bind_int(upsert_, 2, kTypeInt);
        sqlite3_bind_int64(upsert_, 3, *i);
      } else if (const auto* f = std::get_if<float>(&it->second)) {
        // The bits make the value exact (SQLite turns -0.0 into 0 and NaN
        // into NULL); the real column keeps it readable in a database tool.
        sqlite3_bind_int(upsert_, 2, kTypeFloat);
        sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
        sqlite3_bind_double(upsert_, 4, static_cast<double>(*f));
      } else {
        const auto& s = std::get<std::string>(it->second);
        sqlite3_bind_int(upsert_, 2, kTypeString);
        sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
      if ((code = run(upsert_)) != SQLITE_OK) return failed(code);
    }
    ++rows;
    if (saveStepHook_) saveStepHook_(rows);
  }
  if ((code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(code);
  dirty_.clear();
  clearPending_ = false;
  if (logMode_ && logPages_ >= kCheckpointPages) Checkpoint();
  if (saveFailing_) {
    saveFailing_ = false;
    Log::Info("KeyValueStore: Save: " + file_.string() + " can be written again; the values kept in memory are saved");
  }
  return true;
}

// ---- Prefs ----

namespace {

// Never destroyed by static teardown: closing saves and logs, which must not
// run after the log itself is gone. The app calls Prefs::Close() at quit.
std::unique_ptr<KeyValueStore>& Instance() {
  static auto* store = new std::unique_ptr<KeyValueStore>();
  return *store;
}

}  // namespace

KeyValueStore& Prefs::Store() {
  auto& store = Instance();
  if (!store) store = std::make_unique<KeyValueStore>(Paths::DataDir() / kFileName);
  return *store;
}

void Prefs::Use(std::unique_ptr<KeyValueStore> store) {
  Instance().reset();
  Instance() = std::move(store);
}

bool Prefs::Close() {
  auto& store = Instance();
  const bool saved = !store || store->Save();
  store.reset();
  return saved;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace host
