#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "host/core/ref.h"

namespace Zelvo::Common {

namespace detail {
// Null values are never stored: pointers and host refs can be null.
template <class U> bool IsNullValue(U* value) { return value == nullptr; }
template <class U> bool IsNullValue(const host::Ref<U>& value) { return !value; }
template <class U> bool IsNullValue(const U&) { return false; }
}  // namespace detail

// Maps a key to one or more distinct values: the first value of a key, then
// its further values in the order they were added.
template <class T, class S>
class MultiDictionary {
 public:
  // Adds, never replaces: null values and values the key holds are ignored.
  void Add(const T& key, const S& value) {
    if (detail::IsNullValue(value)) return;
    auto first = valuesByKey.find(key);
    if (first == valuesByKey.end()) {
      valuesByKey.emplace(key, value);
      ++mCount;
      return;
    }
    if (first->second == value) return;
    std::vector<S>& more = moreValueListsByKey[key];
    if (std::find(more.begin(), more.end(), value) != more.end()) return;
    more.push_back(value);
    ++mCount;
  }

  // The first value, else the first further value.
  bool TryGetValue(const T& key, S& value) const {
    if (auto first = valuesByKey.find(key); first != valuesByKey.end()) {
      value = first->second;
      return true;
    }
    if (auto more = moreValueListsByKey.find(key); more != moreValueListsByKey.end() && !more->second.empty()) {
      value = more->second.front();
      return true;
    }
    value = S{};
    return false;
  }
  S GetValue(const T& key) const {
    S value{};
    TryGetValue(key, value);
    return value;
  }
  bool TryGetValue(const T& key, std::vector<S>& values) const {
    values.clear();
    auto first = valuesByKey.find(key);
    if (first == valuesByKey.end()) return false;
    values.push_back(first->second);
    if (auto more = moreValueListsByKey.find(key); more != moreValueListsByKey.end()) {
      values.insert(values.end(), more->second.begin(), more->second.end());
    }
    return true;
  }
  std::vector<S> GetValues(const T& key) const {
    std::vector<S> values;
    TryGetValue(key, values);
    return values;
  }

  std::vector<T> Keys() const {
    std::vector<T> keys;
    for (const auto& [key, value] : valuesByKey) keys.push_back(key);
    return keys;
  }
  // Every first value, then every list of further values.
  std::vector<S> Values() const {
    std::vector<S> values;
    for (const auto& [key, value] : valuesByKey) values.push_back(value);
    for (const auto& [key, more] : moreValueListsByKey) values.insert(values.end(), more.begin(), more.end());
    return values;
  }
  // The number of values stored: 0 exactly when there is none.
  int Count() const { return mCount; }

  bool ContainsKey(const T& key) const {
    return valuesByKey.count(key) > 0 || moreValueListsByKey.count(key) > 0;
  }
  bool ContainsValue(const S& value) const {
    for (const auto& [key, first] : valuesByKey) {
      if (first == value) return true;
    }
    for (const auto& [key, more] : moreValueListsByKey) {
      if (std::find(more.begin(), more.end(), value) != more.end()) return true;
    }
    return false;
  }

  // The key's first value; only a key without one loses its further values.
  bool Remove(const T& key) {
    if (valuesByKey.erase(key) > 0) {
      --mCount;
      return true;
    }
    auto more = moreValueListsByKey.find(key);
    if (more == moreValueListsByKey.end()) return false;
    mCount -= static_cast<int>(more->second.size());
    moreValueListsByKey.erase(more);
    return true;
  }
  // A first value removed hands its place to the first further value.
  bool Remove(const T& key, const S& value) {
    auto first = valuesByKey.find(key);
    auto more = moreValueListsByKey.find(key);
    if (first != valuesByKey.end() && first->second == value) {
      if (more != moreValueListsByKey.end() && !more->second.empty()) {
        first->second = more->second.front();
        more->second.erase(more->second.begin());
        if (more->second.empty()) moreValueListsByKey.erase(more);
      } else {
        valuesByKey.erase(first);
      }
      --mCount;
      return true;
    }
    if (more == moreValueListsByKey.end()) return false;
    auto it = std::find(more->second.begin(), more->second.end(), value);
    if (it == more->second.end()) return false;
    more->second.erase(it);
    if (more->second.empty()) moreValueListsByKey.erase(more);
    --mCount;
    return true;
  }

  void Clear() {
    valuesByKey.clear();
    moreValueListsByKey.clear();
    mCount = 0;
  }

 private:
  int mCount = 0;
  std::map<T, S> valuesByKey;
  std::map<T, std::vector<S>> moreValueListsByKey;
};

}  // namespace Zelvo::Common
