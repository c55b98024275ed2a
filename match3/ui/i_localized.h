#pragma once

#include <string>
#include <vector>

// A component whose texts come from the phrase table: it lists the keys it
// looks up, so the language files can be checked for every one of them.
class ILocalized {
 public:
  virtual ~ILocalized() = default;
  virtual std::vector<std::string> RequriedLocalizationKeys() const = 0;
};
