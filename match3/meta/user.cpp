/*
 * Works out a player's progress from the per-level records and turns one such record into XML
 * attributes and back. Reading is all or nothing, so a caller gets a whole record or none.
 */
#include "match3/meta/user.h"

#include <algorithm>

#include "host/text/number_format.h"
#include "host/text/number_parse.h"

// The destructor is pure virtual but still needs a body, since the destructors of derived classes
// call it.
User::~User() = default;

// Looks at every record, as the map is not sorted by level. Gaps do not matter: with levels 1 and
// 3 complete the result is 4.
int User::level() const {
  int highest = 0;
  for (const auto& [number, statistic] : sessions)
    if (statistic.complete()) highest = std::max(highest, number);
  return highest + 1;
}

int User::GetScore(int level_number) const {
  auto it = sessions.find(level_number);
  return it == sessions.end() ? 0 : it->second.bestScore;
}

void User::LevelStatistic::Serialize(pugi::xml_node element) const {
  using host::text::ToString;
  element.append_attribute("score").set_value(ToString(bestScore).c_str());
  element.append_attribute("total").set_value(ToString(totalCount).c_str());
  element.append_attribute("successed").set_value(ToString(successedCount).c_str());
  element.append_attribute("failed").set_value(ToString(failedCount).c_str());
  element.append_attribute("escaped").set_value(ToString(escapedCount).c_str());
  element.append_attribute("mapdialog").set_value(mapDialogIsPlayed ? "1" : "0");
  element.append_attribute("leveldialog").set_value(levelDialogIsPlayed ? "1" : "0");
}

std::optional<User::LevelStatistic> User::LevelStatistic::Deserialize(const pugi::xml_node& element) {
  LevelStatistic s;
  const auto required = [&](const char* name, int& field) {
    pugi::xml_attribute a = element.attribute(name);
    return a && host::text::TryParseInt(a.value(), field);
  };
  // A missing flag keeps its default of false, but one that is present and not a number rejects
  // the record.
  const auto optional = [&](const char* name, bool& field) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a) return true;
    int value = 0;
    if (!host::text::TryParseInt(a.value(), value)) return false;
    field = value != 0;
    return true;
  };
  if (!required("score", s.bestScore) || !required("total", s.totalCount) ||
      !required("successed", s.successedCount) || !required("failed", s.failedCount) ||
      !required("escaped", s.escapedCount) || !optional("mapdialog", s.mapDialogIsPlayed) ||
      !optional("leveldialog", s.levelDialogIsPlayed))
    return std::nullopt;
  return s;
}
