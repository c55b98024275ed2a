#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/routine.h"

// An object that adds its own reaction to the end of every move and is saved
// with the running level (the field's chip providers).
class IReactionProvider {
 public:
  virtual ~IReactionProvider() = default;
  // The name its element carries in the saved level; a restore finds the
  // class again by it (ReactionProviderRegistry).
  virtual std::string ClassName() const = 0;
  // Makes a fresh step routine for each run of the reaction.
  virtual std::function<host::Routine()> GetReactorLogic() = 0;
  virtual void Serialize(pugi::xml_node xml) = 0;
  virtual void Deserizalie(pugi::xml_node xml) = 0;
};

// The classes that implement IReactionProvider, by class name, each with its
// parameterless constructor. Each class registers itself once at start-up.
class ReactionProviderRegistry {
 public:
  using Factory = std::function<std::shared_ptr<IReactionProvider>()>;
  // A second registration under a name replaces the first.
  static void Register(std::string className, Factory factory);
  // A new instance of the class of that name, or none for an unknown name.
  static std::shared_ptr<IReactionProvider> Create(std::string_view className);
  static void Clear();
};
