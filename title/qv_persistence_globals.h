#pragma once

#include <memory>

#include "framework/common/persistence_globals.h"
#include "title/qv_persistence_prefs.h"

namespace Qv {

// The game's persistent services: they own the game's saved-data root.
class QvPersistenceGlobals : public Zelvo::Common::PersistenceGlobals {
 public:
  // Created on first use unless the scene data preset it.
  std::unique_ptr<QvPersistencePrefs> QvPrefs;
  bool xDebugInfosIsInQuestion = false;
  bool xAutoplayerOn = false;
  float xAutoplayerTimeScale = 1.0f;

  // The framework's shortcuts seen as the game's kinds.
  static QvPersistencePrefs* CurrentPrefs();
  static QvPersistenceUserPrefs* CurrentUserPrefs();
  static QvPersistenceUserLevelPrefs* CurrentUserLevelPrefs();

 protected:
  Zelvo::Common::PersistencePrefs* OnGettingPrefs() override;
};

}  // namespace Qv
