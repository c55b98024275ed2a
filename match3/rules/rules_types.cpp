#include "match3/rules/rules_types.h"

#include "host/data/type_registry.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/match_three_swap_rule.h"

void RegisterRulesTypes(host::TypeRegistry& registry) {
  host::Reflect<MatchThreeSwapRule>(registry, "MatchThreeSwapRule", "LevelRule")
      .Field("oneChipsSwaps", &MatchThreeSwapRule::oneChipsSwaps)
      .Field("squares", &MatchThreeSwapRule::squares)
      .Field("swapOnlyInWaitMode", &MatchThreeSwapRule::swapOnlyInWaitMode)
      .Field("swap_duration", &MatchThreeSwapRule::swap_duration)
      .Field("hint_delay", &MatchThreeSwapRule::hint_delay);
  host::Reflect<ExtendedMatchThreeSwapRule>(registry, "ExtendedMatchThreeSwapRule", "MatchThreeSwapRule")
      .Field("IsPressAndReleaseAnimation", &ExtendedMatchThreeSwapRule::IsPressAndReleaseAnimation)
      .Field("IconRangeMin", &ExtendedMatchThreeSwapRule::IconRangeMin)
      .Field("IconRangeMax", &ExtendedMatchThreeSwapRule::IconRangeMax);
  RegisterAutoplayerTypes(registry);
}
