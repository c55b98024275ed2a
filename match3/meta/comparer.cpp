/*
 * Turns named quantities, item counts and constants into ints and compares two of them.
 * Comparer::GetResult reads both operands through Value::GetValue, which passes named ones on to
 * Reference::Get. The name table is built on first use and kept, yet its entries are functions, so
 * a read takes the game's present state. An unknown name or source reads 0.
 */
#include "match3/meta/comparer.h"

#include <algorithm>
#include <cmath>

#include "match3/meta/advertising.h"
#include "match3/meta/current_user.h"
#include "match3/meta/true_time.h"

namespace {

// The current profile at the moment of the read, so a profile installed
// later (a slot switch, cleared data) is the one seen.
template <class Read>
int OfCurrentProfile(Read read) {
  CurrentUser* user = CurrentUser::main();
  return user != nullptr ? read(*user) : 0;
}

}  // namespace

void Reference::Initialize() {
  std::map<std::string, std::function<int()>> table;
  table.emplace("ExtraLifes", [] {
    return OfCurrentProfile([](CurrentUser& user) {
      // Lives past the slots: 7 lives with 5 slots give 2, and 3 lives give 0 instead of -2. The
      // read may seed either count into the inventory.
      return std::max(0, user.GetItemCount(ItemID::life) - user.GetItemCount(ItemID::lifeslot));
    });
  });
  table.emplace("HasLife", [] {
    return OfCurrentProfile([](CurrentUser& user) { return user.lifeSystem->HasLife() ? 1 : 0; });
  });
  table.emplace("TimeIsKnown", [] { return TrueTime::IsKnown() ? 1 : 0; });
  table.emplace("UnlimitedLifesSpan", [] {
    return OfCurrentProfile([](CurrentUser& user) {
      // Rounds up, so 1.2 hours read 2 while -1.5 hours read -1.
      return static_cast<int>(std::ceil(static_cast<double>(user.lifeSystem->GetUnlimitedHours())));
    });
  });
  table.emplace("Ready Rewarded Ad", [] { return Advertising::CountOfReadyAds(AdType::Rewarded); });
  // std::map orders by plain byte comparison, the invariant order of these names.
  keys_.clear();
  // The names are copied out before the table is moved away.
  for (const auto& [name, read] : table) keys_.push_back(name);
  references_ = std::move(table);
}

int Reference::Get(const std::string& key) {
  if (!references_) Initialize();
  auto it = references_->find(key);
  return it == references_->end() ? 0 : it->second();
}

const std::vector<std::string>& Reference::Keys() {
  if (!references_) Initialize();
  return keys_;
}

void Reference::ResetForTests() {
  references_.reset();
  keys_.clear();
}

int Comparer::Value::GetValue() const {
  switch (source) {
    case ComparisonSource::Number: return value;
    case ComparisonSource::Item: return OfCurrentProfile([&](CurrentUser& user) { return user.GetItemCount(compareItemID); });
    case ComparisonSource::Reference: return Reference::Get(reference);
  }
  return 0;
}

bool Comparer::GetResult() const {
  const int a = valueA.GetValue();
  const int b = valueB.GetValue();
  switch (comparionOperator) {
    case ComparisonOperator::Less: return a < b;
    case ComparisonOperator::Greater: return a > b;
    case ComparisonOperator::Equal: return a == b;
    case ComparisonOperator::EqualLess: return a <= b;
    case ComparisonOperator::EqualGreater: return a >= b;
  }
  // Reached for an operator outside the enum, such as a number cast to it: the condition does not
  // hold.
  return false;
}
