/*
 * Tracks the newest menu and settles the level's booster choice.
 */
#include "match3/content/booster_menu.h"

#include "match3/session/session_info.h"

void BoosterMenu::Awake() { main_ = host::Ref<BoosterMenu>(this); }

void BoosterMenu::OnDestroy() {
  // An older menu destroyed late must not clear a newer one.
  if (main_.get() == this) main_.reset();
}

void BoosterMenu::StartLevel() {
  if (SessionInfo* session = SessionInfo::current()) session->boosterSelected = true;
}
