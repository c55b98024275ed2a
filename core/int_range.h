#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestav::GameCore {

class NamedRegex;

// A closed integer range; min and max are kept as given, either may be the larger.
struct IntRange {
  int min = 0;
  int max = 0;

  IntRange() = default;
  IntRange(int _min, int _max) : min(_min), max(_max) {}
  // An integer n is the range (n, n).
  IntRange(int n) : min(n), max(n) {}  // NOLINT(google-explicit-constructor)

  static constexpr std::string_view format = "({0},{1})";
  // Groups "min" and "max"; Parse reads with the tuple scanner, which accepts
  // exactly what this accepts.
  static const NamedRegex parser;

  int Min() const { return min < max ? min : max; }
  int Max() const { return min > max ? min : max; }
  int interval() const;
  int count() const { return interval() + 1; }
  bool IsInRange(int value) const { return Min() <= value && value <= Max(); }
  // min + (max - min) * t with t clamped to 0..1, in single precision over the
  // fields as stored; halves round to the even neighbour.
  int Lerp(float t) const;
  IntRange GetClone() const { return *this; }

  bool operator==(const IntRange&) const = default;

  // Every integer from Min() to Max(), increasing.
  class iterator {
   public:
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    explicit iterator(long long v) : v_(v) {}
    int operator*() const { return static_cast<int>(v_); }
    iterator& operator++() { ++v_; return *this; }
    iterator operator++(int) { iterator t = *this; ++v_; return t; }
    bool operator==(const iterator&) const = default;

   private:
    long long v_ = 0;
  };
  iterator begin() const { return iterator(Min()); }
  iterator end() const { return iterator(static_cast<long long>(Max()) + 1); }

  // "(min,max)" with the fields as stored.
  std::string ToString() const;
  // Reads the first "(digits,digits)" in the text; no sign, no blanks.
  // Throws FormatError when there is none, OverflowError when a number is too big.
  static IntRange Parse(std::string_view raw);
};

}  // namespace Kestav::GameCore
