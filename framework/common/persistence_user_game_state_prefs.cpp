/*
 * Keeps int and float values by name in two separate maps and moves each map to and from the
 * key-value store as one text. The value's type picks the overload and so the map; only the delete
 * and clear calls touch both. Loading replaces both maps whole, so values set before it are lost.
 */
#include "framework/common/persistence_user_game_state_prefs.h"

#include "framework/toolkit/toolkit_values.h"
#include "host/core/log.h"

namespace Zelvo::Common {
namespace {

// emplace leaves an existing entry alone, so changing a value takes a Delete first, which also
// drops the other map's value of that name.
template <class Map, class V>
void AddOnce(Map& map, std::string_view name, V value) {
  if (!map.emplace(std::string(name), value).second) {
    host::Log::Error("PersistenceUserGameStatePrefs: Set: the name is present already: " + std::string(name));
  }
}

template <class Map, class V>
V Find(const Map& map, std::string_view name, V defaultValue) {
  auto it = map.find(name);
  return it == map.end() ? defaultValue : it->second;
}

template <class Map>
void EraseByPrefix(Map& map, std::string_view prefix) {
  for (auto it = map.begin(); it != map.end();) {
    // erase hands back the next valid iterator; stepping on from the erased one would be
    // undefined. An empty prefix matches every name.
    it = std::string_view(it->first).starts_with(prefix) ? map.erase(it) : std::next(it);
  }
}

template <class Map>
Map LoadMap(const char* key) {
  using Value = typename Map::mapped_type;
  // One bad number or repeated name fails the whole text: "[Map.Zoom|0.5][Map.Zoom|0.7]" gives an
  // empty map, not the first pair.
  std::optional<Map> read = Toolkit::ParseToDictionary<std::string, Value, Map>(
      PersistencePrefsCore::LoadString(key, std::nullopt));
  return read ? std::move(*read) : Map();
}

constexpr const char* kValuesInt = "ValuesInt";
constexpr const char* kValuesFloat = "ValuesFloat";

}  // namespace

// With the prefix ignored, all instances write the same two keys and the last one saved wins.
void PersistenceUserGameStatePrefs::OnPrefsIsSaving(const std::string& /*prefix*/) {
  SaveString(kValuesInt, Toolkit::ToString(valuesIntByName));
  SaveString(kValuesFloat, Toolkit::ToString(valuesFloatByName));
}

void PersistenceUserGameStatePrefs::OnPrefsIsLoading(const std::string& /*prefix*/) {
  valuesIntByName = LoadMap<IntValues>(kValuesInt);
  valuesFloatByName = LoadMap<FloatValues>(kValuesFloat);
}

void PersistenceUserGameStatePrefs::Set(std::string_view name, int value) { AddOnce(valuesIntByName, name, value); }
void PersistenceUserGameStatePrefs::Set(std::string_view name, float value) {
  AddOnce(valuesFloatByName, name, value);
}

int PersistenceUserGameStatePrefs::Get(std::string_view name, int defaultValue) const {
  return Find(valuesIntByName, name, defaultValue);
}
float PersistenceUserGameStatePrefs::Get(std::string_view name, float defaultValue) const {
  return Find(valuesFloatByName, name, defaultValue);
}

void PersistenceUserGameStatePrefs::Delete(std::string_view name) {
  if (auto it = valuesIntByName.find(name); it != valuesIntByName.end()) valuesIntByName.erase(it);
  if (auto it = valuesFloatByName.find(name); it != valuesFloatByName.end()) valuesFloatByName.erase(it);
}

void PersistenceUserGameStatePrefs::DeleteByPrefix(std::string_view prefix) {
  EraseByPrefix(valuesIntByName, prefix);
  EraseByPrefix(valuesFloatByName, prefix);
}

void PersistenceUserGameStatePrefs::Clear() {
  valuesIntByName.clear();
  valuesFloatByName.clear();
}

}  // namespace Zelvo::Common
