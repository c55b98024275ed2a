#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolkit/toolkit_values.h"

namespace Zelvo::Common {

// Base of every saved record: the typed helpers on the persistent key-value
// store that the records write and read themselves with. Booleans are 1 and
// 0, read back as "greater than 0"; an empty string deletes its key.
class PersistencePrefsCore {
 public:
  virtual ~PersistencePrefsCore() = default;

  virtual void OnPrefsIsSaving(const std::string& /*prefix*/) {}
  virtual void OnPrefsIsLoading(const std::string& /*prefix*/) {}

  static void SaveString(const std::string& name, std::string_view value);
  static void SaveInt(const std::string& name, int value);
  static void SaveFloat(const std::string& name, float value);
  static void SaveBool(const std::string& name, bool value);
  // The bracket list with the count first: [3][1][2][3]; an empty array [0],
  // no array [-1].
  template <class T>
  static void SaveArray(const std::string& name, const std::optional<std::vector<T>>& values) {
    SaveString(name, Toolkit::ToString(values, true, false).value_or(std::string()));
  }

  static std::string LoadString(const std::string& name, std::string_view defaultValue);
  static std::optional<std::string> LoadString(const std::string& name, std::nullopt_t);
  static int LoadInt(const std::string& name, int defaultValue);
  static float LoadFloat(const std::string& name, float defaultValue);
  static bool LoadBool(const std::string& name, bool defaultValue);
  // No array for an absent key, [-1] or a text that does not read.
  template <class T>
  static std::optional<std::vector<T>> LoadArray(const std::string& name) {
    const std::optional<std::string> text = LoadString(name, std::nullopt);
    if (!text) return std::nullopt;
    return Toolkit::ParseToArray<T>(*text, true, false);
  }
};

}  // namespace Zelvo::Common
