#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/common/loadable_component.h"

namespace Zelvo::Common {

// A reproducible stream of numbers in [0, 1] read from a table built from a
// seed, so that a scatter or a level order can be rebuilt from the seed and
// the three read positions (the state text "seed,index1,index2,index3").
// The table is built when the component awakes; its load step adds nothing.
class RandomList : public LoadableComponent {
 public:
  int SeedDefault = 0;           // 0 or below: no fixed seed
  int SeedLimitByDeviceID = 0;   // 1 or more: the seed comes from the device
  int ValuesNumber = 10000;      // raised to 100 when smaller

  static inline int Index1Step = 1;
  static inline int Index2Step = 7;
  static inline int Index3Step = 23;

  int seed = 0;
  std::vector<float> randomValues;
  int randomIndex1 = 0;
  int randomIndex2 = 0;
  int randomIndex3 = 0;

  static inline const std::vector<std::string> stateSeperators{","};

  // What the component does when it awakes: sizes the table and seeds it from
  // the device (the device's unique identifier and the globals' seed offset),
  // the fixed seed or a host random draw.
  void BuildTable(std::u16string_view deviceUniqueIdentifier = {}, int randomSeedOffsetByDeviceID = 0);
  // The device-derived seed, in wrapping 32-bit arithmetic.
  static int GetSeedByDeviceID(int seedDefault, int seedLimitByDeviceID,
                               std::u16string_view deviceUniqueIdentifier, int randomSeedOffsetByDeviceID);

  // Re-seeds the host's shared generator, refills the table and draws the
  // three indices from it. `seed` is left as it is.
  void SetScatteringSeed(int seedValue);

  float Range();
  float Range(float min, float max);
  int Range(int min, int max);
  float RangeAround(float baseValue, float range, float min, float max);
  int RangeDifferent(int min, int max, int ex1, int ex2);

  template <typename T>
  int RangeIndex(std::span<const T> items) {
    return items.empty() ? -1 : Range(0, static_cast<int>(items.size()));
  }
  template <typename T>
  int RangeIndex(const std::vector<T>& items) {
    return RangeIndex(std::span<const T>(items));
  }
  template <typename T>
  T Range(std::span<const T> items, T defaultValue) {
    if (items.empty()) return defaultValue;
    return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
  }
  template <typename T>
  T Range(const std::vector<T>& items, T defaultValue) {
    return Range(std::span<const T>(items), std::move(defaultValue));
  }

  // 0 .. range - 1 in an order shuffled over its whole length in `deep`
  // passes with this list's draws; empty when range is 0 or below.
  std::vector<int> RangeScramble(int range, int deep);
  // A member of the enumeration, drawn over its members in the order of
  // their values. The members are the ones the enumeration registered with
  // the main type registry under; an unregistered one (a programming slip)
  // is logged and gives its zero value without a draw.
  template <typename E>
    requires std::is_enum_v<E>
  E RangeEnum() {
    return static_cast<E>(RangeEnumValue(typeid(E)));
  }

  std::string SaveStateString() const;
  std::vector<int> SaveStateInts() const;
  // A text that does not parse leaves the list unchanged; indices are clamped into the table.
  void LoadState(std::string_view state);
  void LoadState(std::span<const int> state);

 protected:
  void OnComponentIsAwaking() override;

 private:
  std::int64_t RangeEnumValue(const std::type_info& enumType);
  void EnsureTable();
  int ClampIndex(int index) const;
};

}  // namespace Zelvo::Common
