#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "core/ordered_map.h"

// A player record: per-level statistics and identity.
class User {
 public:
  // The player's record of one level. The level session keeps the counters.
  class LevelStatistic {
   public:
    bool mapDialogIsPlayed = false;
    bool levelDialogIsPlayed = false;
    int bestScore = 0;  // above 0: the level is complete
    int totalCount = 0;
    int successedCount = 0;
    int failedCount = 0;
    int escapedCount = 0;

    bool complete() const { return bestScore > 0; }

    // Adds "score", "total", "successed", "failed", "escaped", "mapdialog",
    // "leveldialog" to the element.
    void Serialize(pugi::xml_node element) const;
    // Nothing when a counter is missing or not a number; the dialogue flags
    // are optional.
    static std::optional<LevelStatistic> Deserialize(const pugi::xml_node& element);

    bool operator==(const LevelStatistic&) const = default;
  };

  virtual ~User() = 0;

  // By level number, in the order the levels were first added.
  Kestav::GameCore::OrderedMap<int, LevelStatistic> sessions;
  std::string facebookID;
  std::string name;

  // The level after the highest complete one; 1 when none is complete.
  int level() const;
  // The best score of the level; 0 when it has no statistic.
  int GetScore(int level_number) const;

 protected:
  User() = default;
  User(const User&) = default;
  User& operator=(const User&) = default;
};
