#pragma once

#include "match3/rules/story_rule.h"

namespace Qv {

// The title's story rule; its templates name this type.
class GrelmFinalStoryRule : public StoryRule {};

}  // namespace Qv
