#pragma once

#include <any>
#include <array>
#include <climits>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/int2.h"
#include "core/ordered_map.h"
#include "core/side.h"
#include "core/urandom.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/text/number_format.h"

namespace host {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace host

namespace Kestav::GameCore {

namespace detail {
template <typename M>
concept MapLike = requires { typename M::key_type; typename M::mapped_type; };
}  // namespace detail

// What ToList walks: MoveNext() steps to the next element (false at the
// end), Current() reads it, Reset() goes back to the start or refuses by
// throwing.
template <typename E>
concept EnumeratorLike = requires(E& e) {
  { e.MoveNext() } -> std::convertible_to<bool>;
  e.Current();
  e.Reset();
};

// A sequence of mixed elements as Collect reads it: each element holds a
// value, nothing (an absent element) or a nested std::shared_ptr<AnyEnumerator>.
class AnyEnumerator {
 public:
  AnyEnumerator() = default;
  explicit AnyEnumerator(std::vector<std::any> elements) : elements_(std::move(elements)) {}
  bool MoveNext() { return ++position_ < elements_.size(); }
  const std::any& Current() const { return elements_.at(position_); }
  void Reset() { position_ = kBeforeFirst; }

 private:
  static constexpr std::size_t kBeforeFirst = static_cast<std::size_t>(-1);
  std::vector<std::any> elements_;
  std::size_t position_ = kBeforeFirst;
};

// The core library's static helpers: side tables, checksum, shuffles, random
// picks, collection, vector and hierarchy helpers.
class Utils {
 public:
  // ---- Side tables and helpers ---------------------------------------------

  static constexpr std::array<Side, 8> allSides = {Side::Right, Side::TopRight, Side::Top,
                                                   Side::TopLeft, Side::Left, Side::BottomLeft,
                                                   Side::Bottom, Side::BottomRight};
  static constexpr std::array<Side, 4> straightSides = {Side::Right, Side::Top, Side::Left,
                                                        Side::Bottom};
  static constexpr std::array<Side, 4> slantedSides = {Side::TopRight, Side::TopLeft,
                                                       Side::BottomLeft, Side::BottomRight};
  // The literal, not the exact square root of one half.
  static constexpr float sin45 = 0.7071f;

  static int X(Side side) { return SideOffsetX(side); }
  static int Y(Side side) { return SideOffsetY(side); }
  static int2 ToInt2(Side side) { return int2(SideOffsetX(side), SideOffsetY(side)); }
  static float Cos(Side side);
  static float Sin(Side side);
  static float ToAngle(Side side);
  static bool IsNotNull(Side side) { return side != Side::Null; }
  static bool IsStraight(Side side);
  // (side + steps) wrapped into 0..7; Null counts as -1.
  static Side RotateSide(Side side, int steps) {
    const int r = (static_cast<int>(side) + steps % 8) % 8;
    return static_cast<Side>(r < 0 ? r + 8 : r);
  }
  // The opposite side; Null stays Null.
  static Side MirrorSide(Side side) {
    return side == Side::Null ? Side::Null : static_cast<Side>((static_cast<int>(side) + 4) % 8);
  }
  static Side Horizontal(Side side);
  static Side Vertical(Side side);

  // ---- Text helpers ---------------------------------------------------------

  // Sum over the UTF-16 units i = 1..n of (previous + 1) * i * (unit + 1), each
  // term in wrapping 32-bit arithmetic; the unit before the first counts as 0.
  // Units are taken as they stand, lone surrogates included.
  static double CheckSum(std::string_view text);
  static double CheckSum(std::u16string_view text);

  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  template <typename C>
    requires requires(const C& c) { c.empty(); }
  static bool IsNullOrEmpty(const C* collection) {
    return collection == nullptr || collection->empty();
  }

  // Composite formatting ({0}, {1:F2} ...), culture-invariant.
  template <typename... Args>
  static std::string FormatText(std::string_view text, const Args&... values) {
    return host::text::FormatComposite(text, values...);
  }

  static std::string Join(const std::vector<std::string>& values, std::string_view separator);

  // Strips the prefix and suffix when present, then optionally puts a blank
  // before every capital letter that is not the first character.
  static std::string NameFormat(std::string_view name, std::string_view prefix,
                                std::string_view suffix, bool addSpaces);
  static std::string NameFormat(std::string_view name);

  // Letters and digits drawn from a fresh clock-seeded generator.
  static std::string GenerateKey(int length);

  // ---- Shuffles and random picks --------------------------------------------

  // A new list in shuffled order: a single cycle of the input for two or more
  // elements. Draws from `random` (keyless) or from the host's generator.
  template <typename T>
  static std::vector<T> Unsort(const std::vector<T>& collection, URandom* random = nullptr) {
    std::vector<size_t> idx = ShuffledIndices(collection.size(), random);
    std::vector<T> result;
    result.reserve(collection.size());
    for (size_t i : idx) result.push_back(collection[i]);
    return result;
  }

  // A new table with the same entries, enumerated in shuffled order.
  template <detail::MapLike M>
  static OrderedMap<typename M::key_type, typename M::mapped_type> Unsort(const M& dictionary,
                                                                          URandom* random = nullptr) {
    std::vector<const typename M::value_type*> entries;
    entries.reserve(dictionary.size());
    for (const auto& entry : dictionary) entries.push_back(&entry);
    OrderedMap<typename M::key_type, typename M::mapped_type> result;
    for (size_t i : ShuffledIndices(entries.size(), random))
      result.emplace(entries[i]->first, entries[i]->second);
    return result;
  }

  template <typename T>
  static std::vector<T> Swap(const std::vector<T>& collection, int from, int to) {
    const int n = static_cast<int>(collection.size());
    if (from < 0 || from >= n || to < 0 || to >= n)
      throw IndexError("Index was outside the bounds of the array.");
    std::vector<T> result = collection;
    std::swap(result[static_cast<size_t>(from)], result[static_cast<size_t>(to)]);
    return result;
  }
  template <typename T>
  static std::vector<T> Swap(const std::vector<T>* collection, int from, int to) {
    if (collection == nullptr) throw NullReferenceError("Collection is null");
    return Swap(*collection, from, to);
  }

  // One element drawn with the host's generator; the default for an empty list.
  template <typename T>
  static T GetRandom(const std::vector<T>& collection) {
    if (collection.empty()) return T{};
    return collection[static_cast<size_t>(host::Random::Range(0, static_cast<int>(collection.size())))];
  }
  // The element at random.Range(0, count - 1, key).
  template <typename T>
  static T GetRandom(const std::vector<T>& collection, URandom& random, URandom::Key key) {
    if (collection.empty()) return T{};
    return collection[static_cast<size_t>(random.Range(0, static_cast<int>(collection.size()) - 1, key))];
  }
  // `count` distinct elements in collection order; a count at or above the size
  // gives every element once.
  template <typename T>
  static std::vector<T> GetRandom(const std::vector<T>& collection, int count) {
    std::vector<T> result;
    if (collection.empty() || count <= 0) return result;
    if (count == 1) {
      result.push_back(GetRandom(collection));
      return result;
    }
    if (static_cast<size_t>(count) >= collection.size()) return collection;
    std::vector<bool> marked(collection.size(), false);
    int left = count;
    const int n = static_cast<int>(collection.size());
    while (left > 0) {
      int i = host::Random::Range(0, n);
      if (marked[static_cast<size_t>(i)]) continue;
      marked[static_cast<size_t>(i)] = true;
      --left;
    }
    for (size_t i = 0; i < collection.size(); ++i)
      if (marked[i]) result.push_back(collection[i]);
    return result;
  }

  // ---- Collection and dictionary helpers ------------------------------------

  // The element at index, or the default when the index is outside.
  template <typename T>
  static T Get(const std::vector<T>& collection, int index) {
    if (index < 0 || static_cast<size_t>(index) >= collection.size()) return T{};
    return collection[static_cast<size_t>(index)];
  }
  template <typename T>
  static T Get(const std::vector<T>* collection, int index) {
    if (collection == nullptr) throw NullReferenceError("Collection is null");
    return Get(*collection, index);
  }

  // The value under the key, or the value type's default.
  template <detail::MapLike M>
  static typename M::mapped_type Get(const M& dictionary, const typename M::key_type& key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return typename M::mapped_type{};
    return it->second;
  }
  // The value under the key, stored default-constructed first when missing.
  template <detail::MapLike M>
  static typename M::mapped_type& GetAndAdd(M& dictionary, const typename M::key_type& key) {
    return dictionary[key];
  }
  template <detail::MapLike M>
  static void Set(M& dictionary, const typename M::key_type& key, typename M::mapped_type value) {
    dictionary.insert_or_assign(key, std::move(value));
  }
  template <detail::MapLike M, detail::MapLike S>
  static void AddPairs(M& original, const S& source) {
    for (const auto& [k, v] : source) original.insert_or_assign(k, v);
  }
  // A new table of the entries the condition refuses; the input is unchanged.
  template <detail::MapLike M, typename F>
  static M RemoveAll(const M& dictionary, F&& condition) {
    M result;
    for (const auto& entry : dictionary)
      if (!condition(entry.first, entry.second)) result.insert_or_assign(entry.first, entry.second);
    return result;
  }
  // Throws ArgumentError for a repeated key.
  template <typename M, typename Pairs>
  static M ToDictionary(const Pairs& pairs) {
    M result;
    for (const auto& [k, v] : pairs)
      if (!result.emplace(k, v).second)
        throw ArgumentError("An item with the same key has already been added.");
    return result;
  }

  template <typename C, typename F>
  static void ForEach(const C& collection, F&& function) {
    for (const auto& item : collection) function(item);
  }
  template <typename C, typename F>
  static bool Contains(const C& source, F&& function) {
    for (const auto& item : source)
      if (function(item)) return true;
    return false;
  }
  template <typename C, typename F>
  static int Count(const C& collection, F&& filter) {
    int n = 0;
    for (const auto& item : collection)
      if (filter(item)) ++n;
    return n;
  }
  template <typename C, typename F>
  static int Count(const C* collection, F&& filter) {
    return collection == nullptr ? 0 : Count(*collection, std::forward<F>(filter));
  }

  // The element with the largest score, the first of equal scores; the default
  // for an empty sequence. Only a score above the start value (the smallest
  // int, or -2147483648 for float scores) can be chosen.
  template <typename C, typename F>
  static auto GetMax(const C& collection, F&& score) {
    using T = std::decay_t<decltype(*std::begin(collection))>;
    using S = std::decay_t<decltype(score(*std::begin(collection)))>;
    S best = std::is_floating_point_v<S> ? static_cast<S>(-2147483648.0) : std::numeric_limits<S>::min();
    T result{};
    for (const auto& item : collection) {
      S s = score(item);
      if (s > best) {
        best = s;
        result = item;
      }
    }
    return result;
  }
  // The element with the smallest score, the first of equal scores.
  template <typename C, typename F>
  static auto GetMin(const C& collection, F&& score) {
    using T = std::decay_t<decltype(*std::begin(collection))>;
    using S = std::decay_t<decltype(score(*std::begin(collection)))>;
    S best = std::numeric_limits<S>::max();
    T result{};
    for (const auto& item : collection) {
      S s = score(item);
      if (s < best) {
        best = s;
        result = item;
      }
    }
    return result;
  }

  template <typename T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    if (array.empty()) throw NullReferenceError("Array is null or empty");
    for (size_t i = 0; i < array.size(); ++i)
      if (array[i] == value) return static_cast<int>(i);
    return -1;
  }

  // ---- Vector helpers -------------------------------------------------------

  static host::Vector2 To2D(const host::Vector3& original, Asix2 plane = Asix2::XY, bool inverse = false);
  static host::Vector3 To3D(const host::Vector2& original, float z = 0.0f, Asix2 plane = Asix2::XY,
                            bool inverse = false);
  static host::Vector3 Scale(const host::Vector3& original, float x, float y, float z) {
    return host::Vector3(original.x * x, original.y * y, original.z * z);
  }
  // Counter-clockwise by degrees.
  static host::Vector2 Rotate(const host::Vector2& v, float angle);
  // Degrees from the right-pointing unit vector, 0 up to 360.
  static float Angle(const host::Vector2& vector);
  static bool DistanceIsLessThen(const host::Vector2& vector, float maxDistance);
  static bool DistanceIsMoreThen(const host::Vector2& vector, float maxDistance) {
    return !DistanceIsLessThen(vector, maxDistance);
  }

  // ---- Collections of enumerators and enumerations ---------------------------

  // The remaining elements of the enumerator; then it is asked to reset, and
  // a refusal is ignored.
  template <typename T, EnumeratorLike E>
  static std::vector<T> ToList(E& enumerator) {
    std::vector<T> list;
    while (enumerator.MoveNext()) list.push_back(static_cast<T>(enumerator.Current()));
    try {
      enumerator.Reset();
    } catch (const std::exception&) {
    }
    return list;
  }
  // The elements of the enumerator the function returns.
  template <typename T, typename F>
    requires std::invocable<F&> && EnumeratorLike<std::remove_cvref_t<std::invoke_result_t<F&>>>
  static std::vector<T> ToList(F enumeratorFunc) {
    auto enumerator = enumeratorFunc();
    return ToList<T>(enumerator);
  }
  // The elements of kind T, a nested enumerator flattened in its place
  // (depth first), an absent element passed on as absent. Any other element
  // throws InvalidCastError.
  template <typename T>
  static std::vector<std::optional<T>> Collect(AnyEnumerator& enumerator) {
    std::vector<std::optional<T>> collected;
    CollectInto(enumerator, collected);
    return collected;
  }
  // Every value of the registered enumeration T in declaration order; none
  // when T is no enumeration or is not registered.
  template <typename T>
  static std::optional<std::vector<T>> EnumValues(const host::TypeRegistry& registry = host::TypeRegistry::Main()) {
    if constexpr (!std::is_enum_v<T>) {
      return std::nullopt;
    } else {
      const host::EnumInfo* info = registry.FindEnum(typeid(T));
      if (info == nullptr) return std::nullopt;
      std::vector<T> values;
      values.reserve(info->members.size());
      for (const auto& member : info->members) values.push_back(static_cast<T>(member.second));
      return values;
    }
  }

  // ---- Reflection helpers ---------------------------------------------------

  // Every registered type that can be used as T, T itself excluded, in
  // registration order; none when T is not registered.
  template <typename T>
  static std::vector<const host::TypeInfo*> FindInheritorTypes(
      const host::TypeRegistry& registry = host::TypeRegistry::Main()) {
    const host::TypeInfo* self = registry.Find(typeid(T));
    if (self == nullptr) return {};
    return registry.DerivedFrom(self->name);
  }
  // The markers of kind T (or derived) attached to the type or inherited
  // from its registered bases, the type's own first.
  template <typename T>
  static std::vector<const T*> GetAttributes(const host::TypeInfo& type,
                                             const host::TypeRegistry& registry = host::TypeRegistry::Main()) {
    std::vector<const T*> found;
    for (const host::TypeInfo* level = &type; level != nullptr; level = registry.Base(*level)) {
      for (const auto& attribute : level->attributes)
        if (const T* marker = dynamic_cast<const T*>(attribute.get())) found.push_back(marker);
    }
    return found;
  }
  template <typename T>
  static const T* GetAttribute(const host::TypeInfo& type,
                               const host::TypeRegistry& registry = host::TypeRegistry::Main()) {
    const std::vector<const T*> found = GetAttributes<T>(type, registry);
    return found.empty() ? nullptr : found.front();
  }

  // ---- Hierarchy helpers ----------------------------------------------------

  // The children in child order; with `all`, each child followed at once by
  // all of its descendants (depth first, pre-order).
  static std::vector<host::Transform*> AllChild(host::Transform& transform, bool all = false);
  static std::vector<host::Transform*> AndAllChild(host::Transform& transform, bool all = false);
  // Path parts split at "/" and "\"; empty parts are skipped. A path that never
  // leaves `transform` gives nothing.
  static host::Transform* GetChildByPath(host::Transform* transform, std::string_view path);
  static void DestroyChilds(host::Transform& transform, bool immediate = false);
  static void Reset(host::Transform& transform);
  // The transform's rectangle transform of the canvas UI when it has one.
  static host::ui::RectTransform* rect(host::Transform& transform);

  // A position before a capital letter that is not the first character,
  // as a match of the letter before it (the library's expressions look
  // ahead only): replacing with "$1 " gives NameFormat's spacing.
  static const std::regex addSpacesRegex;

 private:
  static std::vector<size_t> ShuffledIndices(size_t n, URandom* random);

  template <typename T>
  static void CollectInto(AnyEnumerator& enumerator, std::vector<std::optional<T>>& collected) {
    while (enumerator.MoveNext()) {
      const std::any& element = enumerator.Current();
      if (!element.has_value()) {
        collected.emplace_back(std::nullopt);
      } else if (const T* value = std::any_cast<T>(&element)) {
        collected.emplace_back(*value);
      } else if (const auto* nested = std::any_cast<std::shared_ptr<AnyEnumerator>>(&element)) {
        if (*nested == nullptr) {
          collected.emplace_back(std::nullopt);
        } else {
          CollectInto(**nested, collected);
        }
      } else {
        throw InvalidCastError("Collect: an element is not of the kind asked for");
      }
    }
  }
};

}  // namespace Kestav::GameCore
