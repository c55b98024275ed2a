/*
 * Turns sides into directions and angles, checksums and reformats text, shuffles indices, and
 * converts vectors and walks transform hierarchies. The helpers keep no state between calls; the
 * one static object is a constant regex. Several are thin fronts over a shared worker: both
 * checksum overloads feed UTF-16 units to one summing template, both name formatters end in the
 * same spacing routine, and both child listings use one recursive collector. The shuffle yields
 * only a permutation of indices, which the Unsort templates in the header apply to their lists and
 * tables. Transform pointers handed back are non-owning.
 */
#include "core/utils.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/ui/rect_transform.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/text/utf.h"

namespace Kestav::GameCore {

namespace {

bool IsValidSide(Side side) {
  int v = static_cast<int>(side);
  return v >= 0 && v <= 7;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// A blank before every capital letter that is not the first character.
std::string AddSpaces(std::string_view name) {
  // Only ASCII A to Z count as capitals, and each one is split off, so "maxHPValue" becomes "max H
  // P Value". Bytes of multi-byte characters pass through unchanged.
  std::string result;
  result.reserve(name.size() + 8);
  for (size_t i = 0; i < name.size(); ++i) {
    if (i > 0 && IsUpper(name[i])) result += ' ';
    result += name[i];
  }
  return result;
}

// One checksum term, in wrapping signed 32-bit arithmetic.
int32_t CheckSumTerm(uint32_t previous, uint32_t position, uint32_t unit) {
  // The product is formed unsigned because signed overflow would be undefined. The cast then
  // reinterprets the low 32 bits, so a large product can become a negative term.
  uint32_t product = (previous + 1u) * position * (unit + 1u);
  return static_cast<int32_t>(product);
}

}  // namespace

// Null falls to the default here and in Sin, giving the zero vector rather than a direction.
float Utils::Cos(Side side) {
  switch (side) {
    case Side::Right: return 1.0f;
    case Side::TopRight: case Side::BottomRight: return sin45;
    case Side::Top: case Side::Bottom: return 0.0f;
    case Side::TopLeft: case Side::BottomLeft: return -sin45;
    case Side::Left: return -1.0f;
    default: return 0.0f;
  }
}

float Utils::Sin(Side side) {
  switch (side) {
    case Side::Top: return 1.0f;
    case Side::TopRight: case Side::TopLeft: return sin45;
    case Side::Right: case Side::Left: return 0.0f;
    case Side::BottomLeft: case Side::BottomRight: return -sin45;
    case Side::Bottom: return -1.0f;
    default: return 0.0f;
  }
}

float Utils::ToAngle(Side side) {
  // Sides are numbered in 45 degree steps, so value 3 gives 135. Null gives 0, the same result as
  // side value 0.
  return IsValidSide(side) ? static_cast<float>(static_cast<int>(side) * 45) : 0.0f;
}

bool Utils::IsStraight(Side side) {
  return side == Side::Right || side == Side::Top || side == Side::Left || side == Side::Bottom;
}

Side Utils::Horizontal(Side side) {
  int x = SideOffsetX(side);
  return x > 0 ? Side::Right : x < 0 ? Side::Left : Side::Null;
}

Side Utils::Vertical(Side side) {
  int y = SideOffsetY(side);
  return y > 0 ? Side::Top : y < 0 ? Side::Bottom : Side::Null;
}

namespace {

// Adds the terms of the units `forEachUnit` hands over, one by one. Below
// 2^22 units every partial sum stays within 2^53, so summing in 64-bit
// integers and converting once gives exactly the double the running double
// sum would; longer texts keep the running double sum.
template <class ForEachUnit>
double SumTerms(size_t maxUnits, ForEachUnit forEachUnit) {
  uint32_t previous = 0;
  uint32_t position = 0;
  // The limit works because a term's magnitude is at most 2^31, and 2^22 of them reach at most
  // 2^53, up to which a double holds every integer. maxUnits only selects the path and does not
  // stop the loop, so it must never be below the number of units handed over.
  if (maxUnits < (size_t{1} << 22)) {
    int64_t sum = 0;
    forEachUnit([&](uint32_t unit) {
      // The position is raised before use, so the first unit counts as 1. For "AB" (65, 66) the
      // terms are 1 * 1 * 66 = 66 and 66 * 2 * 67 = 8844, in total 8910.
      sum += CheckSumTerm(previous, ++position, unit);
      previous = unit;
    });
    return static_cast<double>(sum);
  }
  double sum = 0.0;
  forEachUnit([&](uint32_t unit) {
    sum += static_cast<double>(CheckSumTerm(previous, ++position, unit));
    previous = unit;
  });
  return sum;
}

}  // namespace

double Utils::CheckSum(std::u16string_view text) {
  return SumTerms(text.size(), [text](auto&& add) {
    for (char16_t unit : text) add(unit);
  });
}

// Decodes in place, as the UTF-16 form would read: no copy of the text.
double Utils::CheckSum(std::string_view text) {
  // The byte count serves as an upper bound on the units: in well-formed UTF-8 a four-byte
  // character gives two units and a shorter one gives one.
  return SumTerms(text.size(), [text](auto&& add) { host::text::ForEachUtf16Unit(text, add); });
}

std::string Utils::Join(const std::vector<std::string>& values, std::string_view separator) {
  std::string result;
  for (size_t i = 0; i < values.size(); ++i) {
    // Empty values still get their separators: "a", "" and "b" joined with "," give "a,,b".
    if (i > 0) result += separator;
    result += values[i];
  }
  return result;
}

std::string Utils::NameFormat(std::string_view name, std::string_view prefix,
                              std::string_view suffix, bool addSpaces) {
  if (!prefix.empty() && name.starts_with(prefix)) name.remove_prefix(prefix.size());
  // The suffix is tested on what the prefix left over. "abc" with prefix "ab" and suffix "bc"
  // gives "c", since the remainder no longer ends in "bc".
  if (!suffix.empty() && name.ends_with(suffix)) name.remove_suffix(suffix.size());
  return addSpaces ? AddSpaces(name) : std::string(name);
}

std::string Utils::NameFormat(std::string_view name) { return AddSpaces(name); }

// The lookahead consumes nothing, so a capital can be matched in turn and "ABC" splits at both
// places. The object is built during start-up, so static initialisers in other source files must
// not depend on it.
const std::regex Utils::addSpacesRegex("(.)(?=[A-Z])");

host::ui::RectTransform* Utils::rect(host::Transform& transform) {
  return transform.gameObject().GetComponent<host::ui::RectTransform>();
}

std::string Utils::GenerateKey(int length) {
  static constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  if (length <= 0) return {};
  std::mt19937 generator(
      static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Both ends of this distribution are inclusive, hence the minus one.
  std::uniform_int_distribution<size_t> draw(0, kAlphabet.size() - 1);
  std::string key;
  key.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) key += kAlphabet[draw(generator)];
  return key;
}

std::vector<size_t> Utils::ShuffledIndices(size_t n, URandom* random) {
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  // Runs i from n - 1 down to 1; with n of 0 or 1 the test fails at once and no number is drawn.
  for (size_t i = n; i-- > 1;) {
    int bound = static_cast<int>(i);
    // The two generators take different upper bounds, inclusive for URandom and exclusive for the
    // host, so both draw j from 0 to i - 1. Leaving out i itself is what makes the result a single
    // cycle: with two or more elements, none keeps its place. Allowing j == i would break that.
    int j = random != nullptr ? random->Range(0, bound - 1) : host::Random::Range(0, bound);
    std::swap(idx[i], idx[static_cast<size_t>(j)]);
  }
  return idx;
}

host::Vector2 Utils::To2D(const host::Vector3& v, Asix2 plane, bool inverse) {
  host::Vector2 r;
  switch (plane) {
    case Asix2::XY: r = host::Vector2(v.x, v.y); break;
    case Asix2::XZ: r = host::Vector2(v.x, v.z); break;
    case Asix2::YZ: r = host::Vector2(v.y, v.z); break;
    default: return host::Vector2(0.0f, 0.0f);
  }
  // The swap mirrors the one in To3D, so converting there and back with the same plane and flag
  // restores the vector.
  return inverse ? host::Vector2(r.y, r.x) : r;
}

host::Vector3 Utils::To3D(const host::Vector2& v, float z, Asix2 plane, bool inverse) {
  // z fills the axis the plane lacks. For example, (1, 2) with z = 5 on XZ and inverse set gives a
  // = 2, b = 1 and the result (2, 5, 1).
  float a = inverse ? v.y : v.x;
  float b = inverse ? v.x : v.y;
  switch (plane) {
    case Asix2::XY: return host::Vector3(a, b, z);
    case Asix2::XZ: return host::Vector3(a, z, b);
    case Asix2::YZ: return host::Vector3(z, a, b);
  }
  return host::Vector3(0.0f, 0.0f, 0.0f);
}

host::Vector2 Utils::Rotate(const host::Vector2& v, float angle) {
  float radians = angle * 0.017453292f;
  float cos = host::Mathf::Cos(radians);
  float sin = host::Mathf::Sin(radians);
  return host::Vector2(v.x * cos - v.y * sin, v.x * sin + v.y * cos);
}

float Utils::Angle(const host::Vector2& vector) {
  float angle = host::Vector2::Angle(host::Vector2::Right(), vector);
  // The angle between two vectors carries no direction, so the lower half-plane is mirrored: (0,
  // -1) measures 90 and becomes 270.
  return vector.y >= 0.0f ? angle : 360.0f - angle;
}

bool Utils::DistanceIsLessThen(const host::Vector2& v, float maxDistance) {
  // Besides rejecting far points early, these axis tests make a negative maxDistance fail for
  // every vector, which the squared comparison alone would not.
  if (std::fabs(v.x) > maxDistance) return false;
  if (std::fabs(v.y) > maxDistance) return false;
  // The limit itself counts as inside: (3, 4) with 5 compares 25 <= 25.
  return v.x * v.x + v.y * v.y <= maxDistance * maxDistance;
}

namespace {
void CollectChildren(host::Transform& transform, bool all, std::vector<host::Transform*>& out) {
  for (int i = 0; i < transform.childCount(); ++i) {
    host::Transform& child = transform.GetChild(i);
    out.push_back(&child);
    // Recursing right after the push gives the parent-before-children order.
    if (all) CollectChildren(child, true, out);
  }
}
}  // namespace

std::vector<host::Transform*> Utils::AllChild(host::Transform& transform, bool all) {
  std::vector<host::Transform*> result;
  CollectChildren(transform, all, result);
  return result;
}

std::vector<host::Transform*> Utils::AndAllChild(host::Transform& transform, bool all) {
  std::vector<host::Transform*> result{&transform};
  CollectChildren(transform, all, result);
  return result;
}

host::Transform* Utils::GetChildByPath(host::Transform* transform, std::string_view path) {
  host::Transform* current = transform;
  bool moved = false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // When no separator is left, end is the path length, so start moves past it and the loop ends
    // after this part.
    start = end + 1;
    if (current == nullptr) return nullptr;
    if (part.empty()) continue;
    host::Transform* next = nullptr;
    for (int i = 0; i < current->childCount(); ++i) {
      host::Transform& child = current->GetChild(i);
      // Among siblings of the same name the first in child order wins, and the search does not
      // come back to try the others if a later part fails.
      if (child.gameObject().name() == part) {
        next = &child;
        break;
      }
    }
    current = next;
    moved = true;
  }
  // An empty path or one made only of separators gives null rather than the starting transform,
  // while "a/" still gives child "a".
  return moved ? current : nullptr;
}

void Utils::DestroyChilds(host::Transform& transform, bool immediate) {
  // Immediate destruction takes children out of the list; work on a copy.
  std::vector<host::Transform*> children = AllChild(transform, false);
  for (host::Transform* child : children) {
    if (immediate)
      host::Object::DestroyImmediate(child->gameObject());
    else
      host::Object::Destroy(child->gameObject());
  }
}

void Utils::Reset(host::Transform& transform) {
  // Only local values are set, so the transform ends up aligned with its parent, not with the
  // world origin.
  transform.SetLocalRotation(host::Quaternion::Identity());
  transform.SetLocalPosition(host::Vector3(0.0f, 0.0f, 0.0f));
  transform.SetLocalScale(host::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace Kestav::GameCore
