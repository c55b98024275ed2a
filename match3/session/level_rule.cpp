#include "match3/session/level_rule.h"

#include <string>

#include "host/core/log.h"
#include "match3/session/project.h"

PlayingMode LevelRule::GetMode() const {
  // While a booster runs, the booster assistant's own mode takes precedence
  // once boosters exist.
  return mode;
}

void LevelRule::SetMode(PlayingMode newMode) {
  if (GetMode() != PlayingMode::Wait) {
    host::Log::Error(std::string("LevelRule: SetMode: ") + kSetModeError);
    return;
  }
  mode = newMode;
  Project::onPlayingModeChanged.Raise(newMode);
}

std::optional<std::vector<ItemColor>> LevelRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                 const Nears& nears, GenerationType type) {
  (void)nears;
  (void)type;
  return colors;
}
