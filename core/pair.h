#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Kestav::GameCore {

// An unordered pair: (a, b) equals (b, a), and both hash alike.
// Pair<> is the pair of two texts.
template <typename T = std::string>
struct Pair {
  T a{};
  T b{};

  Pair() = default;
  Pair(T pa, T pb) : a(std::move(pa)), b(std::move(pb)) {}

  bool Equals(const Pair& other) const {
    return (a == other.a && b == other.b) || (a == other.b && b == other.a);
  }
  friend bool operator==(const Pair& x, const Pair& y) { return &x == &y || x.Equals(y); }

  std::size_t GetHashCode() const { return std::hash<T>{}(a) + std::hash<T>{}(b); }
};

}  // namespace Kestav::GameCore

template <typename T>
struct std::hash<Kestav::GameCore::Pair<T>> {
  std::size_t operator()(const Kestav::GameCore::Pair<T>& p) const { return p.GetHashCode(); }
};
