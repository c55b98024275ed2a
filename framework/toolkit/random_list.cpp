/*
 * Fills a table of floats from a seed and mixes three of its entries into each number drawn.
 * Awaking chooses the seed and builds the table; an earlier draw builds it on demand. The other
 * draws rest on the plain float draw and so move the same three positions, which makes the order
 * of calls part of the result. Saved state holds the seed and positions but not ValuesNumber or
 * the index steps, which must match for a loaded state to continue the same stream.
 */
#include "framework/toolkit/random_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/text/utf.h"

namespace Zelvo::Common {

namespace {
constexpr int kValuesNumberMin = 100;
}

int RandomList::GetSeedByDeviceID(int seedDefault, int seedLimitByDeviceID,
                                  std::u16string_view deviceUniqueIdentifier, int randomSeedOffsetByDeviceID) {
  // Wrapping arithmetic through unsigned values; the remainders take the sign of the dividend.
  std::uint32_t s = static_cast<std::uint32_t>(seedDefault >= 1 ? seedDefault : 1);
  for (char16_t ch : deviceUniqueIdentifier) {
    const std::int32_t times17 = static_cast<std::int32_t>(s * 17u);
    // From s = 1, the character 'A' (65) gives 1 + 65 + 17 = 83; 'B' (66) then gives 83 + 66 +
    // 1411 = 1560.
    s = s + static_cast<std::uint32_t>(ch) + static_cast<std::uint32_t>(times17 % 999999);
  }
  s += static_cast<std::uint32_t>(randomSeedOffsetByDeviceID);
  if (seedLimitByDeviceID < 1) return static_cast<std::int32_t>(s);
  // The result lies strictly between minus the limit and the limit: 1560 with a limit of 100 gives
  // 60.
  return static_cast<std::int32_t>(s) % seedLimitByDeviceID;
}

void RandomList::BuildTable(std::u16string_view deviceUniqueIdentifier, int randomSeedOffsetByDeviceID) {
  if (ValuesNumber < kValuesNumberMin) ValuesNumber = kValuesNumberMin;
  randomValues.assign(static_cast<size_t>(ValuesNumber), 0.0f);
  int value;
  if (SeedLimitByDeviceID >= 1) {
    value = GetSeedByDeviceID(SeedDefault, SeedLimitByDeviceID, deviceUniqueIdentifier,
                              randomSeedOffsetByDeviceID);
  } else if (SeedDefault >= 1) {
    value = SeedDefault;
  } else {
    // The drawn seed is stored below like any other, so even a random table can be saved and
    // rebuilt.
    value = host::Random::Range(1, ValuesNumber + 99999);
  }
  seed = value;
  SetScatteringSeed(seed);
}

void RandomList::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  // The device identifier is read only when the seed depends on it: reading
  // it the first time writes it into the data directory.
  if (SeedLimitByDeviceID >= 1) {
    BuildTable(host::text::Utf8ToUtf16(host::Device::UniqueIdentifier()), Globals::RandomSeedOffsetByDeviceID);
  } else {
    BuildTable();
  }
}

void RandomList::SetScatteringSeed(int seedValue) {
  if (ValuesNumber < kValuesNumberMin) ValuesNumber = kValuesNumberMin;
  randomValues.resize(static_cast<size_t>(ValuesNumber));
  // Nothing else may draw from the host's generator between the seeding and
  // the last index, or the same seed would no longer give the same table.
  host::Random::InitState(static_cast<std::uint32_t>(seedValue));
  for (size_t i = 0; i < randomValues.size(); ++i) {
    // The upper bound cycles with the index: 5 for entry 0, 75 for entry 70, 5 again for entry 71.
    // Changing it alters the table behind every saved seed.
    randomValues[i] = host::Random::Range(0.0f, static_cast<float>(static_cast<int>(i % 71) + 5));
  }
  randomIndex1 = host::Random::Range(0, ValuesNumber);
  randomIndex2 = host::Random::Range(0, ValuesNumber);
  randomIndex3 = host::Random::Range(0, ValuesNumber);
}

void RandomList::EnsureTable() {
  // A list used before its component awoke builds its table then.
  if (randomValues.empty()) BuildTable();
}

float RandomList::Range() {
  EnsureTable();
  const int count = static_cast<int>(randomValues.size());
  // The table and the positions are public and may have been changed from outside, so they are
  // brought into range before reading.
  randomIndex1 = ClampIndex(randomIndex1);
  randomIndex2 = ClampIndex(randomIndex2);
  randomIndex3 = ClampIndex(randomIndex3);
  float r = randomValues[static_cast<size_t>(randomIndex1)] * randomValues[static_cast<size_t>(randomIndex2)] +
            randomValues[static_cast<size_t>(randomIndex3)];
  // Keeps only the fraction: entries 2.5, 1.5 and 0.5 give 4.25, hence 0.25. A sum of exactly 1
  // passes, so 1 is a possible result.
  if (r > 1.0f) r = std::fmod(r, 1.0f);
  auto step = [count](int index, int by) {
    index += by;
    // One subtraction is enough while a step is no larger than the table, as the default steps
    // are. In a table of 10000, 9999 + 7 becomes 6.
    if (index >= count) index -= count;
    return index;
  };
  randomIndex1 = step(randomIndex1, Index1Step);
  randomIndex2 = step(randomIndex2, Index2Step);
  randomIndex3 = step(randomIndex3, Index3Step);
  return r;
}

float RandomList::Range(float min, float max) { return (max - min) * Range() + min; }

int RandomList::Range(int min, int max) {
  // An empty range returns without a draw, so the stream does not advance.
  if (min >= max) return min;
  const long long span = static_cast<long long>(max) - min;
  const long long value = min + static_cast<long long>(std::floor(static_cast<double>(Range()) * span));
  // A draw of exactly 1 would give max, which is excluded: for 3 to 7, a draw of 0.5 gives 5, and
  // a draw of 1 gives 7, cut to 6.
  return static_cast<int>(std::clamp<long long>(value, min, static_cast<long long>(max) - 1));
}

float RandomList::RangeAround(float baseValue, float range, float min, float max) {
  // Draws of 0 and 1 reach baseValue - range and baseValue + range before clamping: base 10, range
  // 2 and a draw of 0.75 give 11.
  return host::Mathf::Clamp(2.0f * range * Range() - range + baseValue, min, max);
}

int RandomList::RangeDifferent(int min, int max, int ex1, int ex2) {
  const bool in1 = ex1 >= min && ex1 < max;
  const bool in2 = ex2 >= min && ex2 < max;
  const int k = (in1 ? 1 : 0) + (in2 ? 1 : 0);
  if (static_cast<long long>(min) >= static_cast<long long>(max) - k) return min;
  int c = Range(min, max - k);
  if (in1 && c >= ex1) ++c;
  if (in2 && c >= ex2) ++c;
  return c;
}

std::vector<int> RandomList::RangeScramble(int range, int deep) {
  std::vector<int> order;
  if (range <= 0) return order;
  order.reserve(static_cast<size_t>(range));
  for (int i = 0; i < range; ++i) order.push_back(i);
  Toolkit::ShuffleArray(std::span<int>(order), deep, this);
  return order;
}

std::int64_t RandomList::RangeEnumValue(const std::type_info& enumType) {
  const host::EnumInfo* info = host::TypeRegistry::Main().FindEnum(enumType);
  if (info == nullptr || info->members.empty()) {
    host::Log::Error(std::string("RandomList: RangeEnum: the enumeration is not registered: ") + enumType.name());
    return 0;
  }
  std::vector<std::int64_t> values;
  values.reserve(info->members.size());
  for (const auto& member : info->members) values.push_back(member.second);
  // Sorting makes the draw independent of registration order. Members sharing a value all stay in,
  // so that value is drawn more often.
  std::stable_sort(values.begin(), values.end());
  return values[static_cast<size_t>(Range(0, static_cast<int>(values.size())))];
}

std::string RandomList::SaveStateString() const {
  return host::text::ToString(seed) + "," + host::text::ToString(randomIndex1) + "," +
         host::text::ToString(randomIndex2) + "," + host::text::ToString(randomIndex3);
}

// The positions are those of the next draw, since Range() steps them after reading.
std::vector<int> RandomList::SaveStateInts() const { return {seed, randomIndex1, randomIndex2, randomIndex3}; }

int RandomList::ClampIndex(int index) const {
  // The floor of 1 keeps the upper bound at 0 for an empty table; std::clamp needs it no lower
  // than the lower bound.
  const int count = std::max(1, static_cast<int>(randomValues.size()));
  return std::clamp(index, 0, count - 1);
}

void RandomList::LoadState(std::string_view state) {
  if (state.empty()) return;
  const auto pieces = Toolkit::detail::SplitDroppingEmpty(state, stateSeperators.front());
  int value = 0;
  if (pieces.empty() || !Toolkit::TryParseString(pieces[0], value)) return;
  seed = value;
  // Must come before the positions are restored: it sizes the table they are clamped to and
  // overwrites all three.
  SetScatteringSeed(seed);
  // With the seed alone, the positions just drawn from it stand, as they do after a fresh build.
  if (pieces.size() < 4) return;
  int* indices[] = {&randomIndex1, &randomIndex2, &randomIndex3};
  for (size_t i = 0; i < 3; ++i) {
    // A piece that does not parse keeps the position drawn from the seed.
    if (Toolkit::TryParseString(pieces[i + 1], value)) *indices[i] = ClampIndex(value);
  }
}

void RandomList::LoadState(std::span<const int> state) {
  if (state.empty()) return;
  seed = state[0];
  SetScatteringSeed(seed);
  if (state.size() < 4) return;
  randomIndex1 = ClampIndex(state[1]);
  randomIndex2 = ClampIndex(state[2]);
  randomIndex3 = ClampIndex(state[3]);
}

}  // namespace Zelvo::Common
