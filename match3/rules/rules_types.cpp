#include "match3/rules/rules_types.h"

#include "host/data/type_registry.h"
#include "match3/rules/match_three_swap_rule.h"

void RegisterRulesTypes(host::TypeRegistry& registry) {
  host::Reflect<MatchThreeSwapRule>(registry, "MatchThreeSwapRule", "LevelRule")
      .Field("oneChipsSwaps", &MatchThreeSwapRule::oneChipsSwaps)
      .Field("squares", &MatchThreeSwapRule::squares);
  host::Reflect<ExtendedMatchThreeSwapRule>(registry, "ExtendedMatchThreeSwapRule", "MatchThreeSwapRule");
}
