#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

// The persistent store of 32-bit ints, 32-bit floats and strings that holds
// all saved state.
//
// Values live in memory; Set and Delete change only memory, and Save() writes
// every change since the last save to the file in one SQLite transaction.
// The file is kept in write-ahead-log mode: a save appends its rows to the
// log without waiting for the disk, which keeps the save after every move
// cheap, and a process killed at any moment (even in the middle of a save)
// leaves the old or the new values, never a mix; a power cut can lose the
// last saves but never mixes them either. The disk is synced only around a
// checkpoint (the log folded into the file): once the log has grown past
// kCheckpointPages, and as the store closes.
// Keys and values reach SQL only as bound parameters.
//
// Reading a key with another type than it was stored with gives the default.
//
// A file that is not a database of this store (damaged, or another schema) is
// logged, moved aside as "<file>.damaged-<n>" (never deleted) and a fresh
// store starts in its place. From a damaged store every entry that can still
// be read is carried into the fresh one, and the log line says how many were
// carried and how many could not be read; the readers of the values (the
// profile's checksum) judge what they get. A file that exists but cannot be read (no
// permission, a folder in its place) is left alone with one error line: the
// store then keeps values in memory only and never writes over it. A store
// that can be read but not written (a read-only file or folder, a full disk)
// keeps playing on its values in memory: the first save that fails says so
// once, later ones try again quietly, and the first that works again writes
// everything kept and says so.
class KeyValueStore {
 public:
  // A store that keeps values in memory only (tests); Save always succeeds.
  KeyValueStore();
  // A store backed by the file (created with its folder when missing).
  explicit KeyValueStore(std::filesystem::path file);
  // Saves what is not saved yet.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every key held, in ascending order.
  std::vector<std::string> Keys() const;

  // Writes the pending changes. True when they are on disk (or there were
  // none); false keeps them pending for the next save (logged when saving
  // starts to fail, and again when it works again).
  bool Save();

  bool HasUnsavedChanges() const { return clearPending_ || !dirty_.empty(); }
  // The last save could not write, or the file could not be read at all:
  // changes wait in memory.
  bool SaveFailing() const { return saveFailing_; }
  // The backing file; empty for a memory-only store.
  const std::filesystem::path& File() const { return file_; }
  // True when backed by an open file (false for a memory-only store or a file that could not be opened).
  bool IsPersistent() const { return db_ != nullptr; }

  // A save that leaves the log longer than this (in pages of 4 KiB) folds it
  // into the file; a level's saves stay well below it.
  static constexpr int kCheckpointPages = 1000;

  // Called inside Save after each row is written, with the count so far (crash tests).
  void SetSaveStepHookForTests(std::function<void(int)> hook) { saveStepHook_ = std::move(hook); }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  enum class OpenResult { Ok, Damaged, Failed };
  // Opens the file (read-only when it cannot be written) and checks it; with
  // loadValues, reads every value into memory.
  OpenResult TryOpen(std::string& reason, bool loadValues);
  // A writable connection for Save when there is none yet (the file could
  // not be created at start, or could only be read); the values in memory
  // are kept as they are. False with the reason when it cannot be had.
  bool Reconnect(std::string& reason);
  bool SaveFailed(const std::string& reason);
  // Switches a writable store to the log mode (see the class comment);
  // an SQLite result code. `empty`: the file holds no table yet.
  int UseLogMode(bool empty);
  // Folds the log into the file, with the disk synced before and after.
  void Checkpoint();
  void CloseDb();
  bool MoveAside(std::string& movedTo);
  // Reads what can still be read of a damaged store through the open
  // connection: the table from both ends, then every key its index still
  // names. Returns how many keys known to be there could not be read.
  int Salvage(std::map<std::string, Value, std::less<>>& rows);
  // Decodes a row of (key, type, int, real, text); false for one whose
  // stored type and columns do not agree.
  static bool ReadEntry(sqlite3_stmt* row, std::string& key, Value& value);
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  bool wantsFile_ = false;
  // The values in memory stand for the file (read from it, or it did not
  // exist), so writing them loses nothing saved. False when an existing file
  // could not be read: it is never written then.
  bool mayWrite_ = true;
  bool saveFailing_ = false;
  // The damage TryOpen found lies in the file's pages (not a foreign schema):
  // the rows around it may still be read.
  bool corrupt_ = false;
  bool logMode_ = false;
  // Pages in the log after the last commit.
  int logPages_ = 0;

  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last save
  bool clearPending_ = false;                 // DeleteAll since the last save
  std::function<void(int)> saveStepHook_;
};

// The store the game uses everywhere, reached statically. On first use it
// opens "store.sqlite" in the data directory (Paths::DataDir).
class Prefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  static KeyValueStore& Store();
  // Replaces the store (the old one saves and closes); tests and the app's start.
  static void Use(std::unique_ptr<KeyValueStore> store);
  // Saves and closes the store; the app's quit calls it (nothing saves at
  // process exit by itself). The next use opens the store again. False when
  // changes were left that could not be saved.
  static bool Close();

  static constexpr const char* kFileName = "store.sqlite";
};

}  // namespace host
