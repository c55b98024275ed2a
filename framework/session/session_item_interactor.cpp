/*
 * Receives touch, key and hover callbacks, records them as the current interaction and offers them
 * to the session item. Each callback first checks its own switch, then fills the Current fields,
 * because the item is handed this interactor and can read them. Before the next interaction
 * SetLastByCurrent moves those values into the Last fields. Hovering is spread over three calls,
 * which prepare, record and finally report it.
 */
#include "framework/session/session_item_interactor.h"

#include "framework/session/session_item.h"
#include "host/core/game_object.h"

namespace Zelvo::Session {

SessionItemInteractor::SessionItemInteractor() {
  Collider = Colliders::Poly;
  Size = 1.0f;
}

SessionItem* SessionItemInteractor::Item() {
  // A found item is cached. A failed search leaves the cache empty, so the next call searches
  // again.
  if (SessionItem* cached = tpItem.get()) return cached;
  SessionItem* found = LoadComponent<SessionItem>();
  if (!found) found = LoadAnyParent<SessionItem>();
  tpItem = found;
  return found;
}

void SessionItemInteractor::SetLastByCurrent() {
  LastInteractions = CurrentInteractions;
  LastTouch1Pos = CurrentTouch1Pos;
  LastTouch1IsInside = CurrentTouch1IsInside;
  LastTouch1Level = CurrentTouch1Level;
  // Updated for inside touches alone. After a drag from (1, 1) inside to (5, 1) outside, the last
  // position is (5, 1) but the last inside position stays (1, 1).
  if (CurrentTouch1IsInside) LastTouch1PosInside = CurrentTouch1Pos;
  // Cleared after copying, with level -1 standing for no hit, so old values do not leak into the
  // next interaction.
  CurrentInteractions = Interactions::None;
  CurrentTouch1Pos = host::Vector3{};
  CurrentTouch1IsInside = false;
  CurrentTouch1Level = -1;
  CurrentKeyCode = host::KeyCode{};
}

bool SessionItemInteractor::TellItem(Interactions interaction) {
  SessionItem* item = Item();
  if (!item || !item->OnSessionItemIsInspectingToBeInteracted(this, interaction)) return false;
  return item->OnSessionItemIsInteracted(this, interaction);
}

bool SessionItemInteractor::OnColliderInteractorIsKeyDown(host::KeyCode key) {
  if (!IsKeyPressed) return false;
  CurrentInteractions = Interactions::KeyDown;
  CurrentKeyCode = key;
  TellItem(Interactions::KeyDown);
  // The key goes on to other receivers whatever the item did with it.
  return false;
}

bool SessionItemInteractor::OnColliderInteractorIsPressedOn(const host::Vector3& pos) {
  if (!IsTouch1Pressed) return false;
  CurrentInteractions = Interactions::Pressed;
  CurrentTouch1Pos = pos;
  CurrentTouch1IsInside = true;
  CurrentTouch1Level = 0;
  if (TellItem(Interactions::Pressed)) return true;
  // When the item is missing, refuses or does not handle the press, the level returns to -1. The
  // interaction and position stay recorded.
  CurrentTouch1Level = -1;
  return false;
}

bool SessionItemInteractor::OnColliderInteractorIsDraggingOn(const host::Vector3& pos, bool isInside) {
  if (!IsTouch1Dragged) return false;
  CurrentInteractions = Interactions::Dragging;
  CurrentTouch1Pos = pos;
  CurrentTouch1IsInside = isInside;
  // Dragging may leave the collider, so the level is 0 inside and -1 outside even before the item
  // is asked.
  CurrentTouch1Level = isInside ? 0 : -1;
  if (TellItem(Interactions::Dragging)) return true;
  CurrentTouch1Level = -1;
  return false;
}

bool SessionItemInteractor::OnColliderInteractorIsReleasedOn(const host::Vector3& pos, bool isInside) {
  if (!IsTouch1Released) return false;
  CurrentInteractions = Interactions::Released;
  CurrentTouch1Pos = pos;
  CurrentTouch1IsInside = isInside;
  CurrentTouch1Level = isInside ? 0 : -1;
  if (TellItem(Interactions::Released)) return true;
  CurrentTouch1Level = -1;
  return false;
}

// Starts a hover pass from the state of nothing hit. If no OverOn call follows, the item is still
// told, with CurrentTouch1IsInside false.
void SessionItemInteractor::OnColliderInteractorIsBeforeOverChecking() {
  if (!IsTouch1Over) return;
  CurrentInteractions = Interactions::Over;
  CurrentTouch1Pos = host::Vector3{};
  CurrentTouch1IsInside = false;
  CurrentTouch1Level = -1;
}

// Just records the hit, so the last call in a pass wins. It is ignored unless the pass was begun
// and no other interaction has replaced Over.
bool SessionItemInteractor::OnColliderInteractorIsOverOn(const host::Vector3& pos, bool isOver, int level) {
  if (!IsTouch1Over || CurrentInteractions != Interactions::Over) return false;
  CurrentTouch1Pos = pos;
  CurrentTouch1Level = level;
  CurrentTouch1IsInside = isOver;
  return true;
}

void SessionItemInteractor::OnColliderInteractorIsAfterOverChecking() {
  if (!IsTouch1Over || CurrentInteractions != Interactions::Over || !Item()) return;
  TellItem(Interactions::Over);
}

void SessionItemInteractor::OnColliderInteractorIsCancelledOn() {
  // A cancel matters where a press or drag could have been reported, so one of those switches is
  // enough. The item's answer is not passed on.
  if (!IsTouch1Pressed && !IsTouch1Dragged) return;
  CurrentInteractions = Interactions::Cancelled;
  TellItem(Interactions::Cancelled);
}

}  // namespace Zelvo::Session
