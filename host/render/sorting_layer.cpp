/*
 * Keeps one fixed list of layer names and answers each conversion between name, id and drawing
 * rank from it.
 */
#include "host/render/sorting_layer.h"

namespace host {

const std::vector<std::string>& SortingLayer::layers() {
  static const std::vector<std::string> names = {"Default", "Background", "Map",        "Field",
                                                 "Chips",   "Effects",    "Foreground", "UI"};
  return names;
}

int SortingLayer::NameToID(std::string_view name) {
  const auto& names = layers();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return 0;
}

bool SortingLayer::IsValid(int id) { return id >= 0 && id < static_cast<int>(layers().size()); }

// The id is checked before indexing, because operator[] on a vector does no range check of its
// own.
std::string SortingLayer::IDToName(int id) { return IsValid(id) ? layers()[id] : std::string(); }

int SortingLayer::GetLayerValueFromID(int id) { return IsValid(id) ? id : 0; }

}  // namespace host
