/*
 * Decides completion from the running session's score alone, while the number on the counter comes
 * from the session's star count. GoalCounters supplies the counters, and ShowValue writes the
 * stars left into the one it is given.
 */
#include "match3/session/stars_goal.h"

#include "host/text/number_format.h"
#include "match3/field/slot.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

bool StarsGoal::IsComplete() {
  SessionInfo* session = SessionInfo::current();
  // The bound is inclusive: with a thirdStarScore of 3000, a score of 3000 completes the goal and
  // 2999 does not.
  return session != nullptr && session->design() != nullptr && session->score >= session->design()->thirdStarScore;
}

host::Event<>* StarsGoal::GetControlEvent() { return &Project::onReachedTheStar; }

std::vector<TargetCounter*> StarsGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> StarsGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                          const LevelGoalInfo* info, PreviewType type) {
  (void)design;
  (void)info;
  return GoalCounters::Preview(*this, counter.get(), goal, type, 3);
}

void StarsGoal::ShowValue(TargetCounter* c) {
  if (c == nullptr) return;
  if (IsComplete()) {
    c->Complete();
    return;
  }
  SessionInfo* session = SessionInfo::current();
  // One star earned while playing gives 3 - 1 = 2; without a session or outside play it stays 3.
  const int left = session != nullptr && session->isPlaying ? 3 - session->GetStarCount() : 3;
  c->ShowValue(host::text::ToString(left));
}

int StarsGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  if (slot == nullptr) return 0;
  int score = 0;
  // Adds up the rewards of the destroyable contents; the others count nothing.
  for (ISlotContent* content : slot->Content())
    if (IDestroyable* d = content != nullptr ? content->destroyable() : nullptr) score += d->destroyReward();
  return score;
}
