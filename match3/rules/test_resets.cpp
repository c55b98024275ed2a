/*
 * Registers a named reset step that empties the static lastSwaped container of MatchThreeSwapRule.
 */
#include "match3/rules/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/rules/match_three_swap_rule.h"

void RegisterRulesTestResets() {
  host::TestReset::Add("match3/rules: last swap", [] { MatchThreeSwapRule::lastSwaped.clear(); });
}
