#pragma once

#include "title/zqk_service.h"

namespace Qv {

// The title's own name for the game service; it adds nothing.
class GrelmService : public ZQKService {};

}  // namespace Qv
