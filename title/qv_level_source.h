#pragma once

#include "framework/common/level_source.h"

namespace Qv {

// The title's level description. Adds nothing to the session layer's level
// source; until that layer has its own, it stands on the framework's.
class QvLevelSource : public Zelvo::Common::LevelSource {};

}  // namespace Qv
