/*
 * Looks up the social manager anew on each call, so callers need only one null check.
 */
#include "framework/menu/fb_manager.h"

#include "framework/common/globals.h"

namespace Zelvo::Services {

FBManager* FBManager::SupportedOfGlobals() {
  Common::Globals* globals = Common::Globals::Current();
  if (globals == nullptr || !IsFBSupported()) return nullptr;
  return globals->FBManager.get();
}

}  // namespace Zelvo::Services
