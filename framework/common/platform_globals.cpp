/*
 * Compares addresses: only the very object the globals chose is current, and without globals none
 * is.
 */
#include "framework/common/platform_globals.h"

namespace Zelvo::Common {

bool PlatformGlobals::IsCurrent() const {
  Globals* current = Globals::Current();
  return current && current->ChosenPlatformGlobals() == this;
}

}  // namespace Zelvo::Common
