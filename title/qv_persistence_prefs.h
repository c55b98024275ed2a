#pragma once

#include <memory>
#include <string>

#include "framework/common/persistence_level_prefs.h"
#include "framework/common/persistence_prefs.h"
#include "title/qv_persistence_user_prefs.h"

namespace Qv {

// The game's shared record of one level; it adds nothing to the framework's.
class QvPersistenceLevelPrefs : public Zelvo::Common::PersistenceLevelPrefs {};

// The game's saved-data root: it owns the default user, the users and the
// shared level records, all of the game's kinds.
class QvPersistencePrefs : public Zelvo::Common::PersistencePrefs {
 public:
  std::unique_ptr<QvPersistenceUserPrefs> QvDefaultUserPrefs;
  std::unique_ptr<UserList> QvUsersPrefs;
  std::unique_ptr<LevelList> QvLevelsPrefs;

  void OnPrefsIsSaving(const std::string& prefix) override { PersistencePrefs::OnPrefsIsSaving(prefix); }
  void OnPrefsIsLoading(const std::string& prefix) override { PersistencePrefs::OnPrefsIsLoading(prefix); }
  Zelvo::Common::PersistenceUserPrefs* OnGettingDefaultUser() override;
  void OnNewUserPrefs(int newLength) override;
  UserList* OnGettingUsers() override;
  void OnNewLevelPrefs(int newLength) override;
  std::unique_ptr<Zelvo::Common::PersistenceLevelPrefs> OnNewLevelPrefs() override;
  LevelList* OnGettingLevel() override;

  // The base properties seen as the game's kinds.
  QvPersistenceUserPrefs* QvDefaultUser() { return static_cast<QvPersistenceUserPrefs*>(DefaultUser()); }
  QvPersistenceUserPrefs* QvCurrentUser() { return static_cast<QvPersistenceUserPrefs*>(CurrentUser()); }
  QvPersistenceUserPrefs* QvUser(int index);
  QvPersistenceLevelPrefs* QvLevel(int index);
};

}  // namespace Qv
