#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/routine.h"

// The game's first page: its play control opens a page, and testers can type
// two words on it, one arming a shortcut that wins the running level, one
// wiping the saved data. The words work only in debug builds or while the
// tester log is on.
class TitlePage : public host::Component {
 public:
  std::string CheatString;
  static inline bool CheatXAsCompleteIsOn = false;
  std::string CheatString_XAsComplete = "71pomsk";
  std::string CheatString_ClearData = "71gruvo";

  // Shows the page after 0.1 s of game time; an empty name only waits.
  void Play(const std::string& page);
  void UpdateCheat();
  // The armed shortcut: X held and a right click while the level waits for
  // a move wins it with three stars. The level rule calls it every frame.
  static void UpdateCheatLevel();

  void Update() override { UpdateCheat(); }

 private:
  host::Routine PlayRoutine(std::string page);
};
