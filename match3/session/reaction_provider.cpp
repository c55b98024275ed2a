/*
 * Keeps one process-wide table from class name to factory, through which a name read from a saved
 * level becomes a new provider object.
 */
#include "match3/session/reaction_provider.h"

#include <map>

namespace {
// std::less<> lets Create search with a string_view without building a string.
std::map<std::string, ReactionProviderRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ReactionProviderRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

void ReactionProviderRegistry::Register(std::string className, Factory factory) {
  Table()[std::move(className)] = std::move(factory);
}

std::shared_ptr<IReactionProvider> ReactionProviderRegistry::Create(std::string_view className) {
  auto it = Table().find(className);
  if (it == Table().end() || !it->second) return nullptr;
  return it->second();
}

void ReactionProviderRegistry::Clear() { Table().clear(); }
