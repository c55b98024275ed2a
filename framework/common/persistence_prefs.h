#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/persistence_level_prefs.h"
#include "framework/common/persistence_prefs_core.h"
#include "framework/common/persistence_user_prefs.h"

namespace Zelvo::Common {

// The saved-data root: the default user, the users, the shared level
// records, the current user, the dirty flag and the update counter. Written
// only at explicit save points, and only when something changed. The lists
// and factories belong to a subclass.
class PersistencePrefs : public PersistencePrefsCore {
 public:
  using UserList = std::vector<std::unique_ptr<PersistenceUserPrefs>>;
  using LevelList = std::vector<std::unique_ptr<PersistenceLevelPrefs>>;

  PersistencePrefs() = default;
  PersistencePrefs(const PersistencePrefs&) = delete;
  PersistencePrefs& operator=(const PersistencePrefs&) = delete;

  std::string RootPrefix;
  static constexpr std::string_view DefaultUserName = "%DefaultUser%";
  int CurrentUserIndex = 0;
  std::string FirstUserName = "Player";
  int FirstLevelIndex = 0;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
  virtual PersistenceUserPrefs* OnGettingDefaultUser() { return nullptr; }
  virtual void OnNewUserPrefs(int /*newLength*/) {}
  virtual UserList* OnGettingUsers() { return nullptr; }
  virtual void OnNewLevelPrefs(int /*newLength*/) {}
  virtual std::unique_ptr<PersistenceLevelPrefs> OnNewLevelPrefs() { return nullptr; }
  virtual LevelList* OnGettingLevel() { return nullptr; }

  bool IsAnySaved() const { return CheckAnySaved(); }
  bool IsDirty() const { return mIsDirty; }
  int UpdateCounter() const { return mUpdateCounter; }
  PersistenceUserPrefs* DefaultUser() { return OnGettingDefaultUser(); }
  PersistenceUserPrefs* CurrentUser() { return GetCurrentUser(); }
  void SetCurrentUser(PersistenceUserPrefs* user);
  UserList* Users() { return OnGettingUsers(); }
  int UsersNumber();
  LevelList* Levels() { return OnGettingLevel(); }
  int LevelsNumber();

  void Save();
  void SaveForced();
  void Load();
  bool CheckAnySaved() const;
  void SetDirty();
  void ChangeUpdateCounter() { ++mUpdateCounter; }

  PersistenceUserPrefs* GetCurrentUser();
  PersistenceUserPrefs* SeekUser(int userIndex);
  PersistenceUserPrefs* SeekUser(std::string_view userName);
  void ResizeUsers(int newLength);
  void ClearAllUsersPrefs();
  // Deletes the users' keys (and the user count) from the store and empties
  // the list; other keys of the store stay.
  void DeleteAllUsers();

  PersistenceLevelPrefs* SeekLevel(int levelIndex);
  PersistenceLevelPrefs* SeekLevel(std::string_view name);
  void ResizeLevels(int newLength);
  void ClearAllLevelsPrefs();
  // Deletes the shared level records' keys (and the level count) from the
  // store and empties the list; other keys of the store stay.
  void DeleteAllLevels();

  // Erases the whole store, the keys of every other subsystem included.
  void DeleteStoredDatas();
  static void DeleteStoredDatasFromStore();

 private:
  // Deletes the store's keys that begin with `head` + a slot number + ".".
  static void DeleteSlotKeys(std::string_view head);

  PersistenceUserPrefs* mCurrentUser = nullptr;
  int mUpdateCounter = -1;
  bool mIsDirty = true;
};

}  // namespace Zelvo::Common
