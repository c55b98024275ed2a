#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

// Rules that answer filter words (the story rule, the pair-evolve rule).
class ILevelRuleFiltering {
 public:
  virtual ~ILevelRuleFiltering() = default;
  virtual bool ChecFilter(const std::string& filter) = 0;
};

// Shows or hides a scene object by the rule of the level in focus, each time
// this component becomes enabled.
class FilterByLevelRule : public host::Component {
 public:
  enum class Actions { Activate = 0, Deactivate = 1 };

  std::string Filter;
  // Taken when the rule answers true to Filter; DefaultAction otherwise.
  Actions Action = Actions::Activate;
  Actions DefaultAction = Actions::Activate;
  host::Ref<host::GameObject> FilteredObject;

  void OnEnable() override;
};
