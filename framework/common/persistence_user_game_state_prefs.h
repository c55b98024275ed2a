#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/common/persistence_prefs_core.h"

namespace Zelvo::Common {

// A name-to-number store kept beside a user's records. The game itself does
// not use it. Its two maps are saved as the dictionary texts of "ValuesInt"
// and "ValuesFloat", keys without the prefix handed down.
class PersistenceUserGameStatePrefs : public PersistencePrefsCore {
 public:
  using IntValues = std::map<std::string, int, std::less<>>;
  using FloatValues = std::map<std::string, float, std::less<>>;
  IntValues valuesIntByName;
  FloatValues valuesFloatByName;

  void OnPrefsIsSaving(const std::string& prefix) override;
  // An absent or unreadable text gives an empty map.
  void OnPrefsIsLoading(const std::string& prefix) override;

  // The name and value pairs of one map, in name order.
  const IntValues& GetEnumeratorForIntValues() const { return valuesIntByName; }
  const FloatValues& GetEnumeratorForFloatValues() const { return valuesFloatByName; }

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
