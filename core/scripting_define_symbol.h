#pragma once

#include <string>

namespace Kestav::GameCore {

// Descriptor of an optional module's build switch.
class IScriptingDefineSymbol {
 public:
  virtual ~IScriptingDefineSymbol() = default;

  bool enable = false;

  virtual std::string GetSybmol() = 0;
  virtual std::string GetDescription() = 0;
  virtual std::string GetQuorbLink() = 0;
};

}  // namespace Kestav::GameCore
