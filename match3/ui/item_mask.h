#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "match3/meta/item_id.h"

namespace host {
class GameObject;
}

// Shows or hides interface objects, or makes their buttons usable or not,
// by comparing two values: constants, inventory counts or named references.
// It re-evaluates when enabled and whenever item counters refresh.
class ItemMask : public host::Component {
 public:
  enum class ComparisonOperator : std::int32_t { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };
  enum class ComparisonSource : std::int32_t { Number = 0, Reference = 1, Item = 2 };
  enum class ComparisonAction : std::int32_t { Deactivate = 0, LockButton = 1 };

  class Value {
   public:
    ComparisonSource source = ComparisonSource::Number;
    std::int32_t value = 1;
    std::string reference;
    ItemID compareItemID = ItemID::coin;
  };

  Value A;
  ComparisonOperator mustBe = ComparisonOperator::Less;
  Value B;
  bool allChild = true;
  std::vector<host::Ref<host::GameObject>> targets;
  ComparisonAction action = ComparisonAction::Deactivate;

  // The action on one object: switched on or off, or its button made
  // usable or not. The social-mode mask acts the same way.
  static void Apply(ComparisonAction action, host::GameObject& target, bool v);
  // Apply on every direct child of `owner` (when allChild), then on each
  // target still alive, in list order.
  static void ApplyAll(ComparisonAction action, host::GameObject& owner, bool allChild,
                       const std::vector<host::Ref<host::GameObject>>& targets, bool v);

  static int GetValue(const Value& v);
  void Refresh();
  void AllTargets(bool v);
  void Action(host::GameObject& target, bool v);

  void Start() override;
  void OnEnable() override { Refresh(); }
};
