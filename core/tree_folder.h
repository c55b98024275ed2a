#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kestav::GameCore {

// An authoring folder of the template registry.
struct TreeFolder {
  std::string path;  // the parent folder
  std::string name;

  // name, or path + "/" + name.
  std::string fullPath() const { return path.empty() ? name : path + "/" + name; }
  // Splits at the last "/".
  void SetFullPath(std::string_view value) {
    size_t slash = value.rfind('/');
    if (slash == std::string_view::npos) {
      path.clear();
      name = std::string(value);
    } else {
      path = std::string(value.substr(0, slash));
      name = std::string(value.substr(slash + 1));
    }
  }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(fullPath()); }
};

}  // namespace Kestav::GameCore
