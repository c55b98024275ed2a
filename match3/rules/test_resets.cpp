#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/test_resets.h"

#include "host/core/test_reset.h"
#include "match3/rules/autoplayer_seams.h"

void RegisterRulesTestResets() {
  host::TestReset::Add("match3/rules: last swap", [] { MatchThreeSwapRule::lastSwaped.clear(); });
  host::TestReset::Add("match3/rules: hooks", [] { AutoplayerSeams::Reset(); });
}
