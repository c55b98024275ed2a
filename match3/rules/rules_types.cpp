/*
 * Describes the rule classes and their helper records to the registry passed in, so that types and
 * members can be reached by name. Plain records are given as name and field pairs, while derived
 * classes also give the name of their base as a string. Where a base is registered here, it comes
 * before the classes derived from it. Two further functions then add their types to the same
 * registry.
 */
#include "match3/rules/rules_types.h"

#include "host/data/type_registry.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/chip_mix.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/story_rule.h"

void RegisterRulesTypes(host::TypeRegistry& registry) {
  // The result is dropped, so the call counts only for what it does inside. It runs before any
  // type is registered.
  MatchChainRule::LineShader();
  using CombinationType = Combination::Type;
  // Each text is tied to an enumerator and not to its number, so reordering the enum leaves the
  // pairs right. A new enumerator needs a pair of its own here.
  host::RegisterEnum<CombinationType>(registry, "Combination.Type",
                                      {{"Horizontal", CombinationType::Horizontal},
                                       {"Vertical", CombinationType::Vertical},
                                       {"Cross", CombinationType::Cross},
                                       {"Square", CombinationType::Square},
                                       {"Lined", CombinationType::Lined},
                                       {"Any", CombinationType::Any}});
  // The string and the member pointer are independent. Renaming the C++ member keeps the
  // registered name, while editing the string changes the name under which the field is known.
  host::Reflect<Combination>(registry, "Combination")
      .Field("bomb", &Combination::bomb)
      .Field("type", &Combination::type)
      .Field("minCount", &Combination::minCount);
  host::Reflect<BombMix>(registry, "BombMix")
      .Field("firstBomb", &BombMix::firstBomb)
      .Field("secondBomb", &BombMix::secondBomb)
      .Field("mix", &BombMix::mix);
  // The base is given as text, which the compiler does not check against the real C++ base. Keep
  // both in step when the class moves in the hierarchy.
  host::Reflect<IChipMix>(registry, "IChipMix", "ILiveContent").Field("mixEffect", &IChipMix::mixEffect);
  host::Reflect<IMixableChipMix>(registry, "IMixableChipMix", "IChipMix");
  host::Reflect<BigExplosionMix>(registry, "BigExplosionMix", "IChipMix");
  // The eight directions are separate fields, listed clockwise from the top, so a template can set
  // each one on its own.
  host::Reflect<CrossExplosionMix>(registry, "CrossExplosionMix", "IChipMix")
      .Field("offset", &CrossExplosionMix::offset)
      .Field("top", &CrossExplosionMix::top)
      .Field("topRight", &CrossExplosionMix::topRight)
      .Field("right", &CrossExplosionMix::right)
      .Field("bottomRight", &CrossExplosionMix::bottomRight)
      .Field("bottom", &CrossExplosionMix::bottom)
      .Field("bottomLeft", &CrossExplosionMix::bottomLeft)
      .Field("left", &CrossExplosionMix::left)
      .Field("topLeft", &CrossExplosionMix::topLeft);
  host::Reflect<StoryRule>(registry, "StoryRule", "LevelRule").Field("ContentBG", &StoryRule::ContentBG);
  // Row order in combinations and bombMixes carries meaning, because the first row that fits wins.
  host::Reflect<MatchThreeSwapRule>(registry, "MatchThreeSwapRule", "LevelRule")
      .Field("combinations", &MatchThreeSwapRule::combinations)
      .Field("oneChipsSwaps", &MatchThreeSwapRule::oneChipsSwaps)
      .Field("bombMixes", &MatchThreeSwapRule::bombMixes)
      .Field("squares", &MatchThreeSwapRule::squares)
      .Field("swapOnlyInWaitMode", &MatchThreeSwapRule::swapOnlyInWaitMode)
      .Field("swap_duration", &MatchThreeSwapRule::swap_duration)
      .Field("hint_delay", &MatchThreeSwapRule::hint_delay);
  // Lists just the fields this class adds; the inherited ones are described under the base named
  // here.
  host::Reflect<ExtendedMatchThreeSwapRule>(registry, "ExtendedMatchThreeSwapRule", "MatchThreeSwapRule")
      .Field("IsPressAndReleaseAnimation", &ExtendedMatchThreeSwapRule::IsPressAndReleaseAnimation)
      .Field("IconRangeMin", &ExtendedMatchThreeSwapRule::IconRangeMin)
      .Field("IconRangeMax", &ExtendedMatchThreeSwapRule::IconRangeMax);
  // A different type from the plain Combination above. The dotted name keeps the nested records of
  // the click and chain rules apart from it and from each other.
  host::Reflect<MatchClickRule::Combination>(registry, "MatchClickRule.Combination")
      .Field("bomb", &MatchClickRule::Combination::bomb)
      .Field("minCount", &MatchClickRule::Combination::minCount)
      .Field("minVCount", &MatchClickRule::Combination::minVCount)
      .Field("minHCount", &MatchClickRule::Combination::minHCount)
      .Field("helper", &MatchClickRule::Combination::helper)
      .Field("vert", &MatchClickRule::Combination::vert);
  host::Reflect<MatchClickRule>(registry, "MatchClickRule", "LevelRule")
      .Field("combinations", &MatchClickRule::combinations)
      .Field("bombMixes", &MatchClickRule::bombMixes);
  host::Reflect<ExtendedMatchClickRule>(registry, "ExtendedMatchClickRule", "MatchClickRule");
  host::Reflect<MatchChainRule::Combination>(registry, "MatchChainRule.Combination")
      .Field("bomb", &MatchChainRule::Combination::bomb)
      .Field("minCount", &MatchChainRule::Combination::minCount)
      .Field("minVCount", &MatchChainRule::Combination::minVCount)
      .Field("minHCount", &MatchChainRule::Combination::minHCount)
      .Field("vert", &MatchChainRule::Combination::vert);
  host::Reflect<MatchChainRule>(registry, "MatchChainRule", "LevelRule")
      .Field("combinations", &MatchChainRule::combinations)
      .Field("bombEmittionEffect", &MatchChainRule::bombEmittionEffect)
      .Field("line", &MatchChainRule::line)
      .Field("maxStackSize", &MatchChainRule::maxStackSize);
  host::Reflect<ColoredBackground>(registry, "ColoredBackground")
      .Field("emptyColor", &ColoredBackground::emptyColor)
      .Field("delay", &ColoredBackground::delay);
  RegisterPairEvolveRuleTypes(registry);
  RegisterAutoplayerTypes(registry);
}
