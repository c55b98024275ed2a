#pragma once

#include <string>

#include "framework/common/persistence_prefs_core.h"

namespace Zelvo::Common {

// The shared record of one level: a name and an index.
class PersistenceLevelPrefs : public PersistencePrefsCore {
 public:
  std::string Name;
  int Index = -1;

  void OnPrefsIsSaving(const std::string& prefix) override;
  void OnPrefsIsLoading(const std::string& prefix) override;
  // Names an unnamed record "Level." + Index.
  virtual void OnLevelIsClearing();
};

}  // namespace Zelvo::Common
