#pragma once

#include "host/core/component.h"

namespace Zelvo::Common {

// Carried by scene data; no behaviour in the running game.
class InactivateOnReset : public host::Component {};

}  // namespace Zelvo::Common
