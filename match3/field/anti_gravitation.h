#pragma once

#include "match3/session/level_extension.h"

// Replaces the falling directions of the board: each cell falls only towards
// the sides its entry switches on ("Right", "Top", "Left", "Bottom"); a cell
// without an entry holds its chip.
class AntiGravitation : public ILevelExtension {
 public:
  void Setup(const LevelExtensionInfo& record) override;
};
