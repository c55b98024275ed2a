#pragma once

#include <string>
#include <string_view>

namespace Kestav::GameCore {

class NamedRegex;

// A closed float range; min and max are kept as given.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  FloatRange() = default;
  FloatRange(float _min, float _max) : min(_min), max(_max) {}
  FloatRange(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)

  static constexpr std::string_view format = "({0},{1})";
  // Groups "min" and "max", read as IntRange's.
  static const NamedRegex parser;

  float interval() const;
  bool IsInRange(float value) const;
  // min + (max - min) * t with t clamped to 0..1.
  float Lerp(float t) const;
  FloatRange GetClone() const { return *this; }

  bool operator==(const FloatRange&) const = default;

  // "(min,max)", each number in the general form with up to 7 significant digits.
  std::string ToString() const;
  // Reads the first "(n,n)" where n is digits with an optional decimal point and
  // at least one digit after it; no sign, no blanks. Throws FormatError otherwise.
  static FloatRange Parse(std::string_view raw);
};

}  // namespace Kestav::GameCore
