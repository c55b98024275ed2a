/*
 * Implements the distances, vector conversions, text form and hash of the integer coordinates. The
 * Parse methods let the tuple scanner find the bracketed numbers and then convert each group to
 * int, so a text can fail in two ways: no match, or a number that does not fit. ToString output
 * such as "(3, -1)" reads back to the same value.
 */
#include "core/int2.h"

#include <cstdint>
#include <cstdlib>

#include "core/errors.h"
#include "core/named_regex.h"
#include "core/tuple_scanner.h"
#include "host/text/number_format.h"

namespace Kestav::GameCore {

namespace {

// Equal coordinates must hash equally; a mix of the components serves as well
// as hashing their text and costs no allocation on every dictionary lookup.
std::size_t Mix(std::size_t seed, int v) {
  // The cast to 32 bits unsigned makes a negative v wrap, -1 becoming 4294967295, instead of
  // sign-extending into 64 bits. Mixing in the shifted seed makes the order of the components
  // matter.
  std::uint64_t h = seed ^ (static_cast<std::uint32_t>(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
  return static_cast<std::size_t>(h);
}

}  // namespace

int int2::FourSideDistanceTo(const int2& d) const { return std::abs(d.x - x) + std::abs(d.y - y); }

int int2::EightSideDistanceTo(const int2& d) const {
  // From (0, 0) to (3, -5) the steps are 3 and 5, and the larger one counts because a diagonal
  // step covers both axes at once. The differences are taken in int and must fit it.
  int dx = std::abs(d.x - x);
  int dy = std::abs(d.y - y);
  return dx > dy ? dx : dy;
}

int2::operator host::Vector2() const {
  return host::Vector2(static_cast<float>(x), static_cast<float>(y));
}

host::Vector3 int2::ToVector(Asix2 plane, bool inverse) const {
  // a and b are the first and second coordinate after the optional swap.
  float a = static_cast<float>(inverse ? y : x);
  float b = static_cast<float>(inverse ? x : y);
  switch (plane) {
    case Asix2::XY: return host::Vector3(a, b, 0.0f);
    case Asix2::XZ: return host::Vector3(a, 0.0f, b);
    // The YZ plane puts y before x, so the inverse form is (0, x, y).
    case Asix2::YZ: return host::Vector3(0.0f, b, a);
  }
  // Reached for a plane value outside the enumerators handled above.
  return host::Vector3(0.0f, 0.0f, 0.0f);
}

std::string int2::ToString() const {
  return "(" + host::text::ToString(x) + ", " + host::text::ToString(y) + ")";
}

const NamedRegex int2::parser{R"(\((?<x>-?\d+)\,\s*(?<y>-?\d+)\))"};

int2 int2::Parse(std::string_view raw) {
  auto groups = TupleScanner::Find(raw, 2, TupleScanner::Group::SignedInteger, true);
  if (!groups) throw FormatError(TupleScanner::FailureText(raw, "int2", "(int,int)"));
  return int2(TupleScanner::ToInt((*groups)[0]), TupleScanner::ToInt((*groups)[1]));
}

bool int2::Parse(std::string_view raw, int2& out) {
  auto groups = TupleScanner::Find(raw, 2, TupleScanner::Group::SignedInteger, true);
  if (!groups) return false;
  try {
    // Both conversions finish before the assignment, so an overflow in the second number still
    // leaves out untouched.
    out = int2(TupleScanner::ToInt((*groups)[0]), TupleScanner::ToInt((*groups)[1]));
  } catch (const OverflowError&) {
    return false;
  }
  return true;
}

std::size_t int2::GetHashCode() const { return Mix(Mix(0, x), y); }

int3::operator host::Vector3() const {
  return host::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

std::string int3::ToString() const {
  return "(" + host::text::ToString(x) + ", " + host::text::ToString(y) + ", " +
         host::text::ToString(z) + ")";
}

const NamedRegex int3::parser{R"(\((?<x>-?\d+)\,\s*(?<y>-?\d+)\,\s*(?<z>-?\d+)\))"};

int3 int3::Parse(std::string_view raw) {
  auto groups = TupleScanner::Find(raw, 3, TupleScanner::Group::SignedInteger, true);
  if (!groups) throw FormatError(TupleScanner::FailureText(raw, "int3", "(int,int,int)"));
  return int3(TupleScanner::ToInt((*groups)[0]), TupleScanner::ToInt((*groups)[1]),
              TupleScanner::ToInt((*groups)[2]));
}

std::size_t int3::GetHashCode() const { return Mix(Mix(Mix(0, x), y), z); }

}  // namespace Kestav::GameCore
