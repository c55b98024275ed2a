#pragma once

#include "match3/rules/match_pair_evolve_rule.h"

namespace Qv {

// The title's pair-evolve rule; its templates name this type.
class GrelmMatchPairEvolveRule : public MatchPairEvolveRule {};

}  // namespace Qv
