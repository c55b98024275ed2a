#pragma once

#include "match3/rules/match_click_rule.h"

namespace Qv {

// The title's tap rule; its templates name this type.
class GrelmMatchClickRule : public ExtendedMatchClickRule {};

}  // namespace Qv
