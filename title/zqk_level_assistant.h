#pragma once

#include <string>

#include "match3/session/level_assistant.h"

namespace Qv {

// The title's level assistant: its first page may be a page of its own,
// shown instead of the level list, or even instead of a saved level.
class ZQKLevelAssistant : public LevelAssistant {
 public:
  std::string FirstPage;
  bool FirstPageIsForced = false;

 protected:
  // A level picked on the title's map shows its popup when it is open;
  // else a saved unfinished level is resumed unless the first page is
  // forced; else the first page shows (the level list without one).
  void onShowingFirstPage() override;

 private:
  // Selects the open level as its map button does; false when it is
  // locked or missing (or none was handed over).
  bool SelectHandedOverLevel(int level);
};

}  // namespace Qv
