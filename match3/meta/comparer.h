#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "match3/meta/item_id.h"

// Named integer quantities of the running game that scene data can test:
// "ExtraLifes", "HasLife", "Ready Rewarded Ad", "TimeIsKnown",
// "UnlimitedLifesSpan". The profile quantities read the current profile at
// every read (0 without one).
class Reference {
 public:
  // The value of the named quantity; 0 for a name not in the table.
  static int Get(const std::string& key);
  // The names, sorted.
  static const std::vector<std::string>& Keys();
  static void Initialize();

  static void ResetForTests();

 private:
  static inline std::optional<std::map<std::string, std::function<int()>>> references_;
  static inline std::vector<std::string> keys_;
};

// A condition over two operands, each a constant, an inventory count or a
// named reference.
class Comparer {
 public:
  enum class ComparisonOperator : std::int32_t { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };

  class Value {
   public:
    enum class ComparisonSource : std::int32_t { Number = 0, Item = 1, Reference = 2 };

    ComparisonSource source = ComparisonSource::Number;
    std::int32_t value = 1;
    std::string reference;
    ItemID compareItemID = ItemID::coin;

    int GetValue() const;
  };

  ComparisonOperator comparionOperator = ComparisonOperator::Less;
  Value valueA;
  Value valueB;

  bool GetResult() const;
};
