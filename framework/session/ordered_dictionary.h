#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zelvo::Session {

// A dictionary that enumerates its entries in the order their keys were
// first added, as the session's name and ID maps are read: results rebuilt
// from a map follow the order in which the names first appeared.
template <class K, class V>
class OrderedDictionary {
 public:
  using Entry = std::pair<K, V>;

  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }

  bool Contains(const K& key) const { return indexByKey.count(key) > 0; }
  const V* Find(const K& key) const {
    auto found = indexByKey.find(key);
    return found == indexByKey.end() ? nullptr : &entries[found->second].second;
  }
  V* Find(const K& key) {
    auto found = indexByKey.find(key);
    return found == indexByKey.end() ? nullptr : &entries[found->second].second;
  }
  // Adds unless the key is there; true when added.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    indexByKey.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
    return true;
  }
  // Replaces the value of a known key in its place, else adds at the end.
  void Set(const K& key, V value) {
    if (V* known = Find(key)) {
      *known = std::move(value);
      return;
    }
    TryAdd(key, std::move(value));
  }
  bool Erase(const K& key) {
    auto found = indexByKey.find(key);
    if (found == indexByKey.end()) return false;
    const std::size_t at = found->second;
    indexByKey.erase(found);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries.size(); ++i) indexByKey[entries[i].first] = i;
    return true;
  }
  void Clear() {
    entries.clear();
    indexByKey.clear();
  }
  std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(entries.size());
    for (const Entry& entry : entries) values.push_back(entry.second);
    return values;
  }

 private:
  std::vector<Entry> entries;
  std::unordered_map<K, std::size_t> indexByKey;
};

}  // namespace Zelvo::Session
