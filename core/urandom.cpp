#include "core/urandom.h"

#include <chrono>
#include <cmath>

#include "host/text/utf.h"

namespace Kestav::GameCore {

namespace {

// Signed 64-bit arithmetic that wraps on overflow.
int64_t Mul(int64_t x, int64_t y) {
  return static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y));
}
int64_t Add(int64_t x, int64_t y) {
  return static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y));
}

// One step of the key code for a UTF-16 unit; a zero unit counts as -1.
int64_t CodeStep(int64_t h, char16_t unit) {
  int64_t v = unit == 0 ? -1 : static_cast<int64_t>(unit);
  return Add(Mul(Mul(h, v), URandom::a), URandom::c) % URandom::m;
}

struct Shared {
  URandom main;
  URandom staticMain{12};
};

Shared& shared() {
  static Shared instance;
  return instance;
}

int64_t GenericSeed() {
  std::uniform_int_distribution<int64_t> draw(-2147483648LL, 2147483646LL);
  return draw(URandom::genericRandom());
}

}  // namespace

URandom::URandom(int64_t seed) : seed_(seed), last_(seed) {}
URandom::URandom(int64_t seed, int64_t last) : seed_(seed), last_(last) {}
URandom::URandom() : seed_(GenericSeed()) { last_ = seed_; }

std::mt19937_64& URandom::genericRandom() {
  // The generic generator is needed while the shared instance is being built
  // (main is seeded from it), so it lives apart from it.
  static std::mt19937_64 generic(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generic;
}
URandom& URandom::main() { return shared().main; }
URandom& URandom::staticMain() { return shared().staticMain; }

int64_t URandom::Evaluate(int64_t current, Key key) {
  if (!key) {
    last_ = Add(Mul(current, a), c) % m;
    return last_;
  }
  return Add(Mul(Mul(seed_, a), GetCode(*key)), c) % m;
}

int64_t URandom::GetCode(std::string_view key) {
  // Walks the UTF-16 units of the UTF-8 key without building the UTF-16 text.
  int64_t h = c;
  size_t pos = 0;
  while (pos < key.size()) {
    char32_t cp = host::text::DecodeUtf8(key, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      h = CodeStep(h, static_cast<char16_t>(0xD800 + (cp >> 10)));
      h = CodeStep(h, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      h = CodeStep(h, static_cast<char16_t>(cp));
    }
  }
  return h;
}

int64_t URandom::GetCode(std::u16string_view key) {
  int64_t h = c;
  for (char16_t unit : key) h = CodeStep(h, unit);
  return h;
}

float URandom::Value(Key key) {
  int64_t x = Evaluate(last_, key);
  return std::fabs(static_cast<float>(x) * 2.3283064365386963e-10f);
}

float URandom::Range(float min, float max, Key key) {
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return lo + (hi - lo) * Value(key);
}

int URandom::Range(int min, int max, Key key) {
  int lo = min < max ? min : max;
  int hi = min < max ? max : min;
  float span = static_cast<float>(static_cast<int64_t>(hi) + 1 - lo);
  float value = static_cast<float>(lo) + span * Value(key);
  // A unit draw of exactly 1 (reachable through single-precision rounding)
  // would give hi + 1; the result always stays within the bounds.
  double truncated = std::trunc(static_cast<double>(value));
  if (truncated < lo) return lo;
  if (truncated > hi) return hi;
  return static_cast<int>(truncated);
}

URandom URandom::NewRandom(Key key) {
  int64_t x = Evaluate(last_, key);
  return URandom(x, x);
}

void URandom::InvokeCase(const Case& outcome, Key key) {
  if (outcome.events.empty()) return;
  auto action = ValueByProbability(outcome.events, key);
  if (action && *action) (*action)();
}

}  // namespace Kestav::GameCore
