#pragma once

// The state of the level's playing-mode machine. Stored and compared by its
// number, so the values are fixed.
enum class PlayingMode : int {
  NA = 0,                // no level running; a yielded NA never switches the machine
  Wait = 1,              // waiting for the player's move
  Matching = 2,          // the rule resolves matches and hits slots
  Gravity = 3,           // generators refill and chips fall until the field rests
  Reaction = 4,          // end-of-move reactions run one by one
  TargetChecking = 5,    // the goals are examined
  Shuffle = 6,           // the field is reshuffled when no move exists
  ResourceChecking = 7,  // the moves left are examined; extra moves are offered
  Bonus = 8,             // the level-complete bonus plays
  YouWin = 9,
  YouLose = 10,
  Booster = 11,          // a booster chosen during Wait runs
};

// The member's name, as logs and the tester notes write it.
constexpr const char* ModeName(PlayingMode mode) {
  switch (mode) {
    case PlayingMode::NA: return "NA";
    case PlayingMode::Wait: return "Wait";
    case PlayingMode::Matching: return "Matching";
    case PlayingMode::Gravity: return "Gravity";
    case PlayingMode::Reaction: return "Reaction";
    case PlayingMode::TargetChecking: return "TargetChecking";
    case PlayingMode::Shuffle: return "Shuffle";
    case PlayingMode::ResourceChecking: return "ResourceChecking";
    case PlayingMode::Bonus: return "Bonus";
    case PlayingMode::YouWin: return "YouWin";
    case PlayingMode::YouLose: return "YouLose";
    case PlayingMode::Booster: return "Booster";
  }
  return "NA";
}
