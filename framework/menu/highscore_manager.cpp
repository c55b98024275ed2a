/*
 * Gives the highscore types their empty behaviour: a user line resets to -1 and blank texts,
 * loading at most writes a log line, and a rank query finds nothing.
 */
#include "framework/menu/highscore_manager.h"

#include "host/core/log.h"

namespace Zelvo::Services {

void HighscoreManagerUser::Clear() {
  Name.clear();
  PicTexture.reset();
  Rank = -1;
  Score = -1;
  ScoreText.clear();
  Table.clear();
  Scope.clear();
}

void HighscoreManager::InitAndLoad() {
  if (xLogging) host::Log::Info("HIGHSCORE: InitAndLoad(): The Zelvo_Highscore defined is missing!");
}

// Both ranks are overwritten even though the answer is false, so no older value survives.
bool HighscoreManager::CheckUserRankOnTables(const std::string& /*userName*/, int& rankOnGlobal, int& rankOnDaily) {
  rankOnGlobal = -1;
  rankOnDaily = -1;
  return false;
}

}  // namespace Zelvo::Services
