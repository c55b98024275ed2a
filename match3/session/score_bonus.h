#pragma once

#include <string>

// One named score bonus of a board rule: the feedback popup finds it by
// name, adds its score to the running level, shows its text and plays its
// sound.
struct ScoreBonus {
  std::string name;
  int score = 1;
  std::string clip;
  std::string text;
  int id = 0;
};
