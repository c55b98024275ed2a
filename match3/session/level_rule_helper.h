#pragma once

#include <vector>

#include "host/core/component.h"

class LevelDesign;
class ExtendedMatchThreeSwapRule;

// Chooses which icon set the multi-icon chips, bombs and colour counters of a
// level show. One per rule template, or the default one the title layer
// clones when the rule carries none.
class LevelRuleHelper : public host::Component {
 public:
  // Only the length counts here: the number of icon sets.
  std::vector<int> IconSetIndices;
  int mIconSetIndex = -1;
  // The icon the ingredient kinds picked for this level; -1 until they pick.
  int mIconOfIngredient = -1;
  // The set of the previous level, so that a random choice never repeats it.
  static inline int mLastIconSetIndex = -1;

  // Chooses the icon set within the rule's icon range (an extended swap rule;
  // any other rule, or none, gives the range 0..0).
  void Initialize(const LevelDesign* levelSelected, const ExtendedMatchThreeSwapRule* rule);
  int GetIconSetIndex() const { return mIconSetIndex; }

  // The helper the title layer keeps for the current level; nullptr when
  // there is no service, no level in focus, or its helper is another kind.
  static LevelRuleHelper* Current();
  // The icon set of the level in focus; -1 (no set chosen) without a helper.
  static int CurrentIconSetIndex();
};
