#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kestav::GameCore {

// A dictionary that enumerates its entries in the order their keys were first
// added; replacing a value keeps the entry's place. Used where the order of a
// table is part of its meaning (shuffled tables, JSON objects).
template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  size_t count(const K& key) const { return index_.count(key); }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }

  // The value under the key, added default-constructed at the end when missing.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }

  // Adds the entry at the end, or replaces the value in place.
  void insert_or_assign(const K& key, V value) { (*this)[key] = std::move(value); }

  // Adds the entry when the key is new; returns whether it was added.
  bool emplace(const K& key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  const V& at(const K& key) const { return entries_.at(index_.at(key)).second; }
  V& at(const K& key) { return entries_.at(index_.at(key)).second; }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace Kestav::GameCore
