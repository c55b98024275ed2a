/*
 * Keeps the registered reaction factories in one process-wide list and, on each GetReactions call,
 * turns them into new reaction objects sorted by priority.
 */
#include "match3/session/reaction.h"

#include <algorithm>

namespace {
// Built on first use, so Register also works from another file's static initialisers.
std::vector<Reaction::Factory>& Kinds() {
  static std::vector<Reaction::Factory> kinds;
  return kinds;
}
}  // namespace

void Reaction::Register(Factory factory) {
  if (factory) Kinds().push_back(std::move(factory));
}

void Reaction::ClearKinds() { Kinds().clear(); }

std::vector<std::shared_ptr<Reaction>> Reaction::GetReactions() {
  std::vector<std::shared_ptr<Reaction>> result;
  for (const Factory& make : Kinds()) {
    std::shared_ptr<Reaction> reaction = make();
    if (reaction && reaction->IsSuitable()) result.push_back(std::move(reaction));
  }
  std::stable_sort(result.begin(), result.end(),
                   [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
  return result;
}
