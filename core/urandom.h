#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/float_range.h"
#include "core/int_range.h"

namespace Kestav::GameCore {

// Seeded linear congruential generator. Every draw takes an optional key: without
// one the draw advances the running state `last`; with one it is stateless and
// depends only on the seed and the key, so one named decision always gets the
// same answer.
class URandom {
 public:
  using Key = std::optional<std::string_view>;

  static constexpr int64_t a = 1664525;
  static constexpr int64_t c = 1013904223;
  static constexpr int64_t m = 4294967296LL;

  // One outcome of a probability draw.
  template <typename T>
  struct Event {
    T info{};
    float probability = 0.0f;
    Event() = default;
    Event(T _info, float _probability) : info(std::move(_info)), probability(_probability) {}
  };

  // A set of actions to pick from.
  struct Case {
    std::vector<Event<std::function<void()>>> events;
    Case() = default;
    explicit Case(std::vector<Event<std::function<void()>>> _events) : events(std::move(_events)) {}
  };

  explicit URandom(int64_t seed);
  URandom(int64_t seed, int64_t last);
  // Seeded from the clock-seeded platform generator.
  URandom();

  // The clock-seeded platform generator that seeds generators made without a seed.
  static std::mt19937_64& genericRandom();
  // The shared generator made without a seed.
  static URandom& main();
  // The shared generator with seed 12: the same keyless sequence on every run.
  static URandom& staticMain();

  int64_t seed() const { return seed_; }
  int64_t last() const { return last_; }
  void SetLast(int64_t value) { last_ = value; }

  // One step: keyless, (current * a + c) rem m, stored in `last`; keyed,
  // (seed * a * GetCode(key) + c) rem m, leaving `last` alone.
  int64_t Evaluate(int64_t current, Key key = std::nullopt);
  // The code of a key over its UTF-16 code units.
  static int64_t GetCode(std::string_view key);
  static int64_t GetCode(std::u16string_view key);

  int64_t Seed(Key key = std::nullopt) { return Evaluate(last_, key); }
  // The unit draw, 0..1 (1 itself is possible through single-precision rounding).
  float Value(Key key = std::nullopt);
  int Sign(Key key = std::nullopt) { return Value(key) > 0.5f ? 1 : -1; }
  bool Chance(float probability, Key key = std::nullopt) { return Value(key) < probability; }

  // Bounds in either order.
  float Range(float min, float max, Key key = std::nullopt);
  // Both bounds included, in either order.
  int Range(int min, int max, Key key = std::nullopt);
  int Range(const IntRange& range, Key key = std::nullopt) { return Range(range.min, range.max, key); }
  float Range(const FloatRange& range, Key key = std::nullopt) {
    return Range(range.min, range.max, key);
  }

  // A new generator whose seed and state are both Evaluate(last, key).
  URandom NewRandom(Key key = std::nullopt);

  // Nothing for an empty list, else the element at Range(0, count - 1, key).
  template <typename T>
  std::optional<T> ValueRange(Key key, const std::vector<T>& values) {
    if (values.empty()) return std::nullopt;
    return values[static_cast<size_t>(Range(0, static_cast<int>(values.size()) - 1, key))];
  }

  // Picks by relative probability; one event is returned without a draw.
  template <typename T>
  std::optional<T> ValueByProbability(const std::vector<Event<T>>& values, Key key = std::nullopt) {
    if (values.empty()) return std::nullopt;
    if (values.size() == 1) return values[0].info;
    float sum = 0.0f;
    for (const auto& e : values) sum += e.probability;
    float r = sum * Value(key);
    for (const auto& e : values) {
      r -= e.probability;
      if (r <= 0.0f) return e.info;
    }
    return std::nullopt;
  }

  // Picks by weight; a one-element collection still draws.
  template <typename T>
  std::optional<T> ValueByWeight(const std::vector<T>* collection,
                                 const std::function<float(const T&)>& getWeight,
                                 Key key = std::nullopt) {
    if (collection == nullptr) throw ArgumentNullError("Value cannot be null. (Parameter 'collection')");
    if (collection->empty()) return std::nullopt;
    if (!getWeight) throw ArgumentNullError("Value cannot be null. (Parameter 'getWeight')");
    float total = 0.0f;
    for (const auto& item : *collection) total += getWeight(item);
    float r = Range(0.0f, total, key);
    for (const auto& item : *collection) {
      r -= getWeight(item);
      if (r <= 0.0f) return item;
    }
    return std::nullopt;
  }
  template <typename T>
  std::optional<T> ValueByWeight(const std::vector<T>& collection,
                                 const std::function<float(const T&)>& getWeight,
                                 Key key = std::nullopt) {
    return ValueByWeight(&collection, getWeight, key);
  }

  // Runs the action picked by probability; nothing happens for no events.
  void InvokeCase(const Case& outcome, Key key = std::nullopt);

 private:
  int64_t seed_;
  int64_t last_;
};

}  // namespace Kestav::GameCore
