#include "framework/session/session.h"

namespace Zelvo::Session {

// The level list and its snapshots come with the session levels; until a
// session has levels these loading steps have nothing to do.
void Session::LoadLevels() {}
void Session::RefreshSnapshots() {}
void Session::LoadLevelStates() {}

}  // namespace Zelvo::Session
