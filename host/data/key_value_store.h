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
// every change since the last save to the file in one SQLite transaction, so
// a crash or kill during a save leaves the old or the new values, never a mix.
// Keys and values reach SQL only as bound parameters.
//
// Reading a key with another type than it was stored with gives the default.
//
// A file that is not a database of this store (damaged, or another schema) is
// logged, moved aside as "<file>.damaged-<n>" (never deleted) and a fresh
// store starts in its place. A file that cannot be opened for another reason
// (locked, no permission) is left alone: the store then keeps values in
// memory only and every Save logs and fails.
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
  // none); false (logged) keeps them pending for the next save.
  bool Save();

  bool HasUnsavedChanges() const { return clearPending_ || !dirty_.empty(); }
  // The backing file; empty for a memory-only store.
  const std::filesystem::path& File() const { return file_; }
  // True when backed by an open file (false for a memory-only store or a file that could not be opened).
  bool IsPersistent() const { return db_ != nullptr; }

  // Called inside Save after each row is written, with the count so far (crash tests).
  void SetSaveStepHookForTests(std::function<void(int)> hook) { saveStepHook_ = std::move(hook); }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult TryOpen(std::string& reason);
  void CloseDb();
  bool MoveAside(std::string& movedTo);
  void Set(std::string_view key, Value value);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  bool wantsFile_ = false;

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
  // process exit by itself). The next use opens the store again.
  static void Close();

  static constexpr const char* kFileName = "store.sqlite";
};

}  // namespace host
