/*
 * Holds the users, the shared level records and the choice of current user, and moves them to and
 * from the key-value store. Changes mark the root dirty; Save writes only then and sets a Valid
 * key, without which Load reads nothing. Each record saves itself under a numbered prefix, and the
 * same number pattern later picks the keys to delete. Lists and default user come from virtual
 * getters that may return null. Seeking a user can grow the list, which drops the cached
 * current-user pointer.
 */
#include "framework/common/persistence_prefs.h"

#include "framework/common/record_list.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

// Slot 3 of "Level." gives "Level.3."; DeleteSlotKeys depends on this form of digits followed by a
// dot.
std::string SlotPrefix(std::string_view head, int index) {
  return std::string(head) + host::text::ToString(index) + ".";
}

}  // namespace

int PersistencePrefs::UsersNumber() {
  const UserList* users = Users();
  return users ? static_cast<int>(users->size()) : 0;
}

int PersistencePrefs::LevelsNumber() {
  const LevelList* levels = Levels();
  return levels ? static_cast<int>(levels->size()) : 0;
}

// The counter moves even if the root is already dirty, so a reader comparing counters notices each
// further change.
void PersistencePrefs::SetDirty() {
  mIsDirty = true;
  ++mUpdateCounter;
}

bool PersistencePrefs::CheckAnySaved() const { return LoadInt(RootPrefix + "Valid", 0) > 0; }

void PersistencePrefs::Save() {
  // A new root starts out dirty, so its first Save writes even if nothing was changed.
  if (!mIsDirty) return;
  mIsDirty = false;
  ++mUpdateCounter;
  SaveInt(RootPrefix + "Valid", 1);
  OnPrefsIsSaving(RootPrefix);
  host::Prefs::Save();
}

void PersistencePrefs::SaveForced() {
  SetDirty();
  Save();
}

void PersistencePrefs::Load() {
  // With nothing saved, the records, the dirty flag and the counter stay as they are.
  if (!CheckAnySaved()) {
    if (PersistenceGlobals::IsConsoleOn())
      host::Log::Info("PersistencePrefs: Load: there is no saved persistence data");
    return;
  }
  if (PersistenceGlobals::IsConsoleOn()) host::Log::Info("PersistencePrefs: Load: saved persistence data is loaded");
  mIsDirty = false;
  ++mUpdateCounter;
  OnPrefsIsLoading(RootPrefix);
}

void PersistencePrefs::OnPrefsIsSaving(const std::string& prefix) {
  SaveInt(prefix + "CurrentUserIndex", CurrentUserIndex);
  SaveString(prefix + "FirstUserName", FirstUserName);
  if (PersistenceUserPrefs* defaultUser = DefaultUser()) defaultUser->OnPrefsIsSaving("User.Default.");
  const int users = UsersNumber();
  SaveInt(prefix + "User.Number", users);
  for (int i = 0; i < users; ++i) {
    // A null slot writes no keys but still counts in User.Number, so later users keep their slot
    // numbers.
    if (auto& user = (*Users())[static_cast<std::size_t>(i)]) user->OnPrefsIsSaving(SlotPrefix("User.", i));
  }
  const int levels = LevelsNumber();
  SaveInt(prefix + "Level.Number", levels);
  for (int i = 0; i < levels; ++i) {
    if (auto& level = (*Levels())[static_cast<std::size_t>(i)]) level->OnPrefsIsSaving(SlotPrefix("Level.", i));
  }
}

void PersistencePrefs::OnPrefsIsLoading(const std::string& prefix) {
  mCurrentUser = nullptr;
  // The present value serves as the default, so a missing key leaves the field unchanged.
  CurrentUserIndex = LoadInt(prefix + "CurrentUserIndex", CurrentUserIndex);
  FirstUserName = LoadString(prefix + "FirstUserName", FirstUserName);
  PersistenceUserPrefs* defaultUser = DefaultUser();
  // Read before the users, because ResizeUsers and the loop below clone new users from it.
  if (defaultUser != nullptr) defaultUser->OnPrefsIsLoading("User.Default.");
  // A damaged store may hold a negative count; no records then.
  ResizeUsers(std::max(0, LoadInt(prefix + "User.Number", 0)));
  for (int i = 0; i < UsersNumber(); ++i) {
    auto& user = (*Users())[static_cast<std::size_t>(i)];
    if (!user && defaultUser != nullptr) {
      user = defaultUser->Clone();
      user->Index = i;
    }
    if (user) user->OnPrefsIsLoading(SlotPrefix("User.", i));
  }
  ResizeLevels(std::max(0, LoadInt(prefix + "Level.Number", 0)));
  for (int i = 0; i < LevelsNumber(); ++i) {
    if (auto& level = (*Levels())[static_cast<std::size_t>(i)]) level->OnPrefsIsLoading(SlotPrefix("Level.", i));
  }
}

PersistenceUserPrefs* PersistencePrefs::GetCurrentUser() {
  // A negative index, perhaps read from the store, becomes 0 here; marking the root dirty gets the
  // corrected value saved.
  if (CurrentUserIndex < 0) {
    CurrentUserIndex = 0;
    SetDirty();
  }
  // CurrentUserIndex is public and can change without SetCurrentUser, so the cached record counts
  // only while its Index still matches.
  if (mCurrentUser != nullptr && mCurrentUser->Index == CurrentUserIndex) return mCurrentUser;
  mCurrentUser = nullptr;
  mCurrentUser = SeekUser(CurrentUserIndex);
  return mCurrentUser;
}

// Null and the user already current are ignored. The pointer is not cached here: the next
// GetCurrentUser finds the record by index. The index is changed before the user's refresh hook
// runs, so the hook sees itself as current.
void PersistencePrefs::SetCurrentUser(PersistenceUserPrefs* user) {
  if (user == nullptr || user->Index == CurrentUserIndex) return;
  CurrentUserIndex = user->Index;
  mCurrentUser = nullptr;
  SetDirty();
  user->OnRefreshingAsCurrentUser();
}

PersistenceUserPrefs* PersistencePrefs::SeekUser(int userIndex) {
  // A negative index asks for a new user: with 3 users, -1 becomes 3 and the list grows to 4.
  if (userIndex < 0) userIndex = UsersNumber();
  if (userIndex >= UsersNumber()) ResizeUsers(userIndex + 1);
  UserList* users = Users();
  // Checked again after the resize, since a subclass without a list gains no slots.
  if (users == nullptr || userIndex >= static_cast<int>(users->size())) return nullptr;
  return (*users)[static_cast<std::size_t>(userIndex)].get();
}

PersistenceUserPrefs* PersistencePrefs::SeekUser(std::string_view userName) {
  if (userName.empty()) return nullptr;
  // The default user lives outside the list, so its reserved name is answered before the search
  // and never creates a slot.
  if (userName == DefaultUserName) return DefaultUser();
  if (UserList* users = Users()) {
    for (auto& user : *users) {
      if (user && user->Name == userName) return user.get();
    }
  }
  // An unknown name appends a user and names it, so a lookup by name can change the list and mark
  // the root dirty.
  PersistenceUserPrefs* user = SeekUser(-1);
  if (user == nullptr) return nullptr;
  user->Name = std::string(userName);
  SetDirty();
  return user;
}

// Changes the length while keeping the surviving records themselves, so pointers to them stay
// valid; records past a shorter length are destroyed. The current-user cache is dropped first,
// even if the length turns out equal.
void PersistencePrefs::ResizeUsers(int newLength) {
  mCurrentUser = nullptr;
  newLength = std::max(0, newLength);
  const int oldLength = UsersNumber();
  if (newLength == oldLength) return;
  UserList old;
  // Moved out beforehand because OnNewUserPrefs may replace the whole list.
  if (UserList* users = Users()) old = std::move(*users);
  OnNewUserPrefs(newLength);
  UserList* users = Users();
  if (users == nullptr) return;
  users->resize(static_cast<std::size_t>(newLength));
  const int kept = std::min(oldLength, newLength);
  for (int i = 0; i < kept; ++i) (*users)[static_cast<std::size_t>(i)] = std::move(old[static_cast<std::size_t>(i)]);
  if (PersistenceUserPrefs* defaultUser = DefaultUser()) {
    // Growing from 2 to 4 clones the default user into slots 2 and 3; without a default user they
    // stay null.
    for (int i = oldLength; i < newLength; ++i) {
      auto user = defaultUser->Clone();
      user->Index = i;
      (*users)[static_cast<std::size_t>(i)] = std::move(user);
    }
  }
  SetDirty();
}

// Replaces each user with a fresh clone of the default one, keeping name and slot number so
// lookups still find it. Earlier pointers to users become invalid, hence the cache reset.
void PersistencePrefs::ClearAllUsersPrefs() {
  PersistenceUserPrefs* defaultUser = DefaultUser();
  if (UserList* users = Users(); users != nullptr && defaultUser != nullptr) {
    for (std::size_t i = 0; i < users->size(); ++i) {
      auto fresh = defaultUser->Clone();
      if ((*users)[i]) fresh->Name = (*users)[i]->Name;
      fresh->Index = static_cast<int>(i);
      (*users)[i] = std::move(fresh);
    }
  }
  mCurrentUser = nullptr;
  SetDirty();
}

void PersistencePrefs::DeleteSlotKeys(std::string_view head) {
  for (const std::string& key : host::Prefs::Store().Keys()) {
    if (key.size() <= head.size() || key.compare(0, head.size(), head) != 0) continue;
    std::size_t digits = head.size();
    while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
    // Needs at least one digit and then a dot: with head "User.", "User.12.RankedScore" goes,
    // while "User.Number" and "User.Default.RankedScore" stay.
    if (digits > head.size() && digits < key.size() && key[digits] == '.') host::Prefs::DeleteKey(key);
  }
}

void PersistencePrefs::DeleteAllUsers() {
  DeleteSlotKeys("User.");
  host::Prefs::DeleteKey(RootPrefix + "User.Number");
  ClearAllUsersPrefs();
  ResizeUsers(0);
  SetDirty();
}

PersistenceLevelPrefs* PersistencePrefs::SeekLevel(int levelIndex) {
  return RecordList::SeekIndex<PersistenceLevelPrefs>(
      levelIndex, [this] { return Levels(); }, [this](int n) { ResizeLevels(n); });
}

PersistenceLevelPrefs* PersistencePrefs::SeekLevel(std::string_view name) {
  return RecordList::SeekName<PersistenceLevelPrefs>(
      name, [this] { return Levels(); }, [this](int n) { ResizeLevels(n); }, [this] { SetDirty(); });
}

void PersistencePrefs::ResizeLevels(int newLength) {
  RecordList::Resize<PersistenceLevelPrefs>(
      newLength, [this] { return Levels(); }, [this](int n) { OnNewLevelPrefs(n); },
      [this] { return OnNewLevelPrefs(); });
}

// Records clear themselves in place, so the level count and pointers to them survive, unlike with
// ClearAllUsersPrefs.
void PersistencePrefs::ClearAllLevelsPrefs() {
  if (LevelList* levels = Levels()) {
    for (auto& level : *levels) {
      if (level) level->OnLevelIsClearing();
    }
  }
  SetDirty();
}

void PersistencePrefs::DeleteAllLevels() {
  DeleteSlotKeys("Level.");
  host::Prefs::DeleteKey(RootPrefix + "Level.Number");
  ResizeLevels(0);
  // ResizeLevels is given no dirty callback, so the change is marked here.
  SetDirty();
}

void PersistencePrefs::DeleteStoredDatasFromStore() { host::Prefs::DeleteAll(); }

// The in-memory lists are reset but keep their lengths, and nothing is written back until the next
// Save.
void PersistencePrefs::DeleteStoredDatas() {
  DeleteStoredDatasFromStore();
  ClearAllUsersPrefs();
  ClearAllLevelsPrefs();
  SetDirty();
}

}  // namespace Zelvo::Common
