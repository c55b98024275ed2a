#pragma once

#include "match3/rules/match_three_swap_rule.h"

namespace Qv {

// The title's swap rule; its templates name this type.
class GrelmMatchThreeSwapRule : public ExtendedMatchThreeSwapRule {};

}  // namespace Qv
