/*
 * Creates the saved-data root on first request and keeps it, and narrows the framework's shortcuts
 * to the title's kinds. The narrowing is checked at run time, so an object of another kind comes
 * back as nullptr.
 */
#include "title/qv_persistence_globals.h"

namespace Qv {

Zelvo::Common::PersistencePrefs* QvPersistenceGlobals::OnGettingPrefs() {
  if (!QvPrefs) QvPrefs = std::make_unique<QvPersistencePrefs>();
  return QvPrefs.get();
}

QvPersistencePrefs* QvPersistenceGlobals::CurrentPrefs() {
  return dynamic_cast<QvPersistencePrefs*>(PersistenceGlobals::CurrentPrefs());
}

QvPersistenceUserPrefs* QvPersistenceGlobals::CurrentUserPrefs() {
  return dynamic_cast<QvPersistenceUserPrefs*>(PersistenceGlobals::CurrentUserPrefs());
}

QvPersistenceUserLevelPrefs* QvPersistenceGlobals::CurrentUserLevelPrefs() {
  return dynamic_cast<QvPersistenceUserLevelPrefs*>(PersistenceGlobals::CurrentUserLevelPrefs());
}

}  // namespace Qv
