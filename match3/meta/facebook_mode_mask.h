#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "match3/meta/online.h"
#include "match3/ui/item_mask.h"

namespace host {
class GameObject;
}

// Shows, hides or locks interface objects by the social mode: its targets
// are on (or usable) while the mode is the mask's, inverted when negative.
// It follows every mode change that refreshes the item counters. On a
// platform without social features the targets of a mask for another mode
// go for good, and the mask with them.
class FacebookModeMask : public host::Component {
 public:
  using ComparisonAction = ItemMask::ComparisonAction;

  FacebookMode targetMode = FacebookMode::NA;
  ComparisonAction action = ComparisonAction::Deactivate;
  bool negative = false;
  bool allChild = false;
  std::vector<host::Ref<host::GameObject>> targets;

  void Refresh();
  void AllTargets(bool v);
  void Action(host::GameObject* target, bool value);

  void Start() override;
  void OnEnable() override;
};
