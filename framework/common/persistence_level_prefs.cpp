/*
 * Stores a level record as two entries whose keys are the prefix plus "Name" and "Index", and
 * gives an unnamed record a name built from its index.
 */
#include "framework/common/persistence_level_prefs.h"

#include "host/text/number_format.h"

namespace Zelvo::Common {

void PersistenceLevelPrefs::OnPrefsIsSaving(const std::string& prefix) {
  SaveString(prefix + "Name", Name);
  SaveInt(prefix + "Index", Index);
}

void PersistenceLevelPrefs::OnPrefsIsLoading(const std::string& prefix) {
  Name = LoadString(prefix + "Name", Name);
  Index = LoadInt(prefix + "Index", Index);
}

void PersistenceLevelPrefs::OnLevelIsClearing() {
  if (Name.empty()) Name = "Level." + host::text::ToString(Index);
}

}  // namespace Zelvo::Common
