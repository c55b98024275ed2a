#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/routine.h"
#include "host/data/resources.h"
#include "match3/session/level_design.h"

// Loads every level design from the "Levels" resources (the file
// "Levels/N" is level N), resumes a saved level or opens the level list,
// and turns a level number into the selected design and the page that
// starts it.
class LevelAssistant : public Kestav::GameCore::SingletonAssistant<LevelAssistant> {
 public:
  static constexpr const char* kLevelsFolder = "Levels";

  // Ordered by level number, each the number of its file's name (a number
  // without a file has no entry): preloaded heads until first selected,
  // then the fully read design.
  std::vector<std::unique_ptr<LevelDesign>> designs;
  bool levelsAreLoaded = false;

  void Start() override;

  // The routine started with the assistant: preloads the level resources a
  // few per frame, then shows the first page.
  host::Routine LoadLevels();
  // The list from these texts at once: a file is the level its name's
  // number says. A file whose name is no number, or whose number another
  // file already is, is logged and left out. A text that is empty or cannot
  // be read, one whose "number" differs from its name's, and an entry of
  // `unreadable`, is logged by name and keeps its place as a level that
  // cannot be played (`problem`).
  void SetLevels(const std::vector<host::TextAsset>& texts, const std::vector<host::UnreadableAsset>& unreadable = {});

  // The design of that 1-based number; none when no file is that level.
  LevelDesign* GetDesign(int levelNumber) const;
  // The numbers of the listed levels, ascending.
  std::vector<int> LevelNumbers() const;
  // The same, read fully and stored back first when only preloaded. A level
  // that cannot be played (a file that cannot be read, or a value in it that
  // cannot play) is logged with its file name and reason and gives none; it
  // keeps its `problem` and its place. The design keeps its number in the
  // list, whatever number its file carries.
  LevelDesign* GetLoadedDesign(int levelNumber);
  // Renumbers the list 1..N in list order. The list keeps each file's own
  // number (level N is the file N.xml), so the load never calls it: a gap
  // renumbered away would let another file play as that level.
  void UpdateNumbers();

 private:
  // The entry of that level, none when no file is that level.
  std::unique_ptr<LevelDesign>* Place(int levelNumber);

 public:

  // The map's level buttons: ignored while a panel animates; draws a new
  // colour seed, selects the design and shows "LevelSelectedPopup" (or
  // "NotEnoughLifes" without a life), or "MoreLevels" when none exists.
  static void SelectDesign(int levelNumber);
  // The selection without pages or seed: a negative number keeps the
  // selected design. Returns the selected design (none when not found).
  static LevelDesign* SelectDesignWithLoadOnly(int levelNumber);
  // Tester entry: starts the level of that number.
  static void TestLevel(int number);
  // The same, without the saved level; with isAI an AI player plays it.
  static void TestLevel(int levelIndex, bool isAI);
  // The next level to start is played by an AI player made for it (logged
  // and played by hand when none suits it); the listener goes with the
  // level's other listeners when it ends.
  static void RunAI(bool isOneLevel);
  static constexpr const char* kNoAIPlayer = "AI player is not implemented for this kind of levels";

  static constexpr const char* kLevelSelectedPopup = "LevelSelectedPopup";
  static constexpr const char* kNotEnoughLifes = "NotEnoughLifes";
  static constexpr const char* kMoreLevels = "MoreLevels";
  static constexpr const char* kLevelList = "LevelList";

 protected:
  // A saved unfinished level is resumed; else the level list shows.
  virtual void onShowingFirstPage();
};
