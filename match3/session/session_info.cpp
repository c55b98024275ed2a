#include "match3/session/session_info.h"

#include "match3/session/project.h"

std::unique_ptr<SessionInfo> SessionInfo::current_;

SessionInfo* SessionInfo::SetCurrent(std::unique_ptr<SessionInfo> session) {
  current_ = std::move(session);
  return current_.get();
}

void SessionInfo::SetDesign(std::unique_ptr<LevelDesign> levelDesign) {
  if (baked) return;
  design_ = std::move(levelDesign);
}

int SessionInfo::GetMovesCount() const { return design_ ? design_->movesCount : 0; }
int SessionInfo::GetMovesCountAtStart() const { return design_ ? design_->movesCountAtStart : 0; }
int SessionInfo::GetMovesCountAdded() const { return design_ ? design_->movesCountAdded : 0; }

void SessionInfo::AddScorePoint(int count) {
  if (count < 1) return;
  score += count;
  Project::onScoreChanged.Raise();
  const int stars = GetStarCount();
  if (stars != starCount) {
    starCount = stars;
    Project::onReachedTheStar.Raise();
  }
  // Every point is also a coin of the current profile once profiles exist.
}

int SessionInfo::GetStarCount() const {
  if (!design_) return 0;
  if (score >= design_->thirdStarScore) return 3;
  if (score >= design_->secondStarScore) return 2;
  if (score >= design_->firstStarScore) return 1;
  return 0;
}

bool SessionInfo::DeepIndexUpdate(bool force) {
  (void)force;
  // Only deep levels move their window; the window logic comes with them.
  return false;
}
