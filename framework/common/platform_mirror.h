#pragma once

namespace Zelvo::Common {

// Carried by scene data; no behaviour in the running game.
class PlatformMirror {};

}  // namespace Zelvo::Common
