/*
 * Thin typed access to the key-value store for the saved records. Booleans share the integer form,
 * and empty strings are stored as missing keys, so a load cannot tell an empty string from one
 * never saved.
 */
#include "framework/common/persistence_prefs_core.h"

#include "host/data/key_value_store.h"

namespace Zelvo::Common {

void PersistencePrefsCore::SaveString(const std::string& name, std::string_view value) {
  if (value.empty()) {
    host::Prefs::DeleteKey(name);
  } else {
    host::Prefs::SetString(name, value);
  }
}

void PersistencePrefsCore::SaveInt(const std::string& name, int value) { host::Prefs::SetInt(name, value); }

void PersistencePrefsCore::SaveFloat(const std::string& name, float value) { host::Prefs::SetFloat(name, value); }

void PersistencePrefsCore::SaveBool(const std::string& name, bool value) { host::Prefs::SetInt(name, value ? 1 : 0); }

std::string PersistencePrefsCore::LoadString(const std::string& name, std::string_view defaultValue) {
  return host::Prefs::GetString(name, defaultValue);
}

// Checks for the key first, so an absent value stays distinct from any stored text; LoadArray
// needs this to report no array.
std::optional<std::string> PersistencePrefsCore::LoadString(const std::string& name, std::nullopt_t) {
  if (!host::Prefs::HasKey(name)) return std::nullopt;
  return host::Prefs::GetString(name);
}

int PersistencePrefsCore::LoadInt(const std::string& name, int defaultValue) {
  return host::Prefs::GetInt(name, defaultValue);
}

float PersistencePrefsCore::LoadFloat(const std::string& name, float defaultValue) {
  return host::Prefs::GetFloat(name, defaultValue);
}

// The default passes through the same 1 or 0 form, so one comparison serves both stored and
// missing values.
bool PersistencePrefsCore::LoadBool(const std::string& name, bool defaultValue) {
  return host::Prefs::GetInt(name, defaultValue ? 1 : 0) > 0;
}

}  // namespace Zelvo::Common
