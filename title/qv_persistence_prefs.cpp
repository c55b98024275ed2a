/*
 * Supplies the framework's saved-data root with storage and records of the title's kinds. The
 * getters create what is missing and return pointers that this object keeps owning.
 */
#include "title/qv_persistence_prefs.h"

#include <algorithm>

namespace Qv {

Zelvo::Common::PersistenceUserPrefs* QvPersistencePrefs::OnGettingDefaultUser() {
  if (!QvDefaultUserPrefs) QvDefaultUserPrefs = std::make_unique<QvPersistenceUserPrefs>();
  return QvDefaultUserPrefs.get();
}

// Replaces the whole list, so pointers to the old one become invalid; a negative length counts as
// 0.
void QvPersistencePrefs::OnNewUserPrefs(int newLength) {
  QvUsersPrefs = std::make_unique<UserList>(static_cast<std::size_t>(std::max(0, newLength)));
}

QvPersistencePrefs::UserList* QvPersistencePrefs::OnGettingUsers() {
  if (!QvUsersPrefs) QvUsersPrefs = std::make_unique<UserList>();
  return QvUsersPrefs.get();
}

void QvPersistencePrefs::OnNewLevelPrefs(int newLength) {
  QvLevelsPrefs = std::make_unique<LevelList>(static_cast<std::size_t>(std::max(0, newLength)));
}

std::unique_ptr<Zelvo::Common::PersistenceLevelPrefs> QvPersistencePrefs::OnNewLevelPrefs() {
  return std::make_unique<QvPersistenceLevelPrefs>();
}

QvPersistencePrefs::LevelList* QvPersistencePrefs::OnGettingLevel() {
  if (!QvLevelsPrefs) QvLevelsPrefs = std::make_unique<LevelList>();
  return QvLevelsPrefs.get();
}

// The cast is unchecked: it relies on the user list holding only records of the title's kind.
QvPersistenceUserPrefs* QvPersistencePrefs::QvUser(int index) {
  return static_cast<QvPersistenceUserPrefs*>(SeekUser(index));
}

QvPersistenceLevelPrefs* QvPersistencePrefs::QvLevel(int index) {
  return static_cast<QvPersistenceLevelPrefs*>(SeekLevel(index));
}

}  // namespace Qv
