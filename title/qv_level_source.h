#pragma once

#include "framework/session/session_level.h"

namespace Qv {

// The title's level description: a session level source, so a session of
// the title builds its levels from the orders it holds.
class QvLevelSource : public Zelvo::Session::SessionLevelSource {};

}  // namespace Qv
