#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The named sorting layers, drawn in this fixed order (first is bottom):
//   0 "Default", 1 "Background", 2 "Map", 3 "Field", 4 "Chips",
//   5 "Effects", 6 "Foreground", 7 "UI"
// A layer's id is its place in the list, so its id is also its value.
class SortingLayer {
 public:
  static const std::vector<std::string>& layers();
  // The id of the named layer; an unknown name gives 0 ("Default").
  static int NameToID(std::string_view name);
  // The name of the layer; an unknown id gives "".
  static std::string IDToName(int id);
  static bool IsValid(int id);
  // Drawing rank: bigger is drawn later (on top); an unknown id ranks as "Default".
  static int GetLayerValueFromID(int id);
};

}  // namespace host
