#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/common/persistence_prefs_core.h"

namespace Zelvo::Common {

// A name-to-number store kept beside a user's records. The game itself does
// not use it; it writes and reads no keys of its own.
class PersistenceUserGameStatePrefs : public PersistencePrefsCore {
 public:
  std::map<std::string, int, std::less<>> valuesIntByName;
  std::map<std::string, float, std::less<>> valuesFloatByName;

  // Adds the name; a name already present stays with its old value (logged).
  void Set(std::string_view name, int value);
  void Set(std::string_view name, float value);
  int Get(std::string_view name, int defaultValue) const;
  float Get(std::string_view name, float defaultValue) const;
  // Removes the name from both maps.
  void Delete(std::string_view name);
  // Removes every name that begins with the prefix from both maps.
  void DeleteByPrefix(std::string_view prefix);
  void Clear();
  // Copies nothing: the store is not part of a user's copy.
  void CopyTo(PersistenceUserGameStatePrefs& other) const { (void)other; }
};

}  // namespace Zelvo::Common
