/*
 * Shows and hides an overlay drawn over a set of cells. Show rebuilds the mesh, plays its clip and
 * may then start Autohide, which waits for a move or a limit change and runs Hide. The hidden flag
 * ties them together: hiding an overlay that is already hidden plays nothing.
 */
#include "match3/field/slot_highlight.h"

#include <utility>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "match3/field/content_animator.h"
#include "match3/session/session_info.h"
#include "match3/story/limit_actions.h"

void SlotHighlight::Initialize() {
  ILiveContent::Initialize();
  renderer = host::Ref<SlotRenderer>(GetComponent<SlotRenderer>());
}

std::vector<std::string> SlotHighlight::GetAnimationNames() { return {"Show", "Hide"}; }

host::Routine SlotHighlight::Show(std::shared_ptr<std::vector<int2>> slots) {
  if (SlotRenderer* mesh = renderer.get())
    mesh->Rebuild(std::move(slots));
  else
    host::Log::Error("SlotHighlight: Show: there is no slot renderer on " + gameObject().name());
  // Cleared before the wait, so IsShown is true while the clip still plays.
  hidden = false;
  co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Show");
  // Runs as a routine of its own, so Show ends without waiting for the hiding.
  if (autohide) (void)StartRoutine(Autohide());
}

host::Routine SlotHighlight::Hide(bool kill) {
  if (!hidden) {
    co_await ContentAnimator::PlayAndWaitOn(gameObject(), "Hide");
    // Emptied only after the clip, so the cells stay visible while it plays.
    if (SlotRenderer* mesh = renderer.get()) mesh->Rebuild(std::make_shared<std::vector<int2>>());
    hidden = true;
  }
  if (kill) Kill();
}

host::Routine SlotHighlight::Autohide() {
  co_await ActionLimitInteractionAdvanced::WaitForMoveOrLimitChange();
  co_await Hide(false);
}

void SlotHighlight::HideAndKill() { (void)StartRoutine(Hide(true)); }
