#pragma once

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/int_range.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/session/reaction_provider.h"

class IChip;
namespace host {
class Component;
}

// A reaction of the running level that, every few moves, puts chips of the
// given kinds on random plain-chip slots. Held by the session's reaction
// list; the routines it makes use it, so it must outlive them.
class ChipsProvider : public IReactionProvider {
 public:
  static constexpr const char* kClassName = "ChipsProvider";

  // Moves left until the next drop.
  int moves = 0;
  // Moves between two drops, drawn anew after each drop.
  Kestav::GameCore::IntRange movesPeriod;
  // Chips of one drop asked for with a negative count.
  Kestav::GameCore::IntRange chipsCount;
  std::vector<host::Ref<IChip>> templates;

  // For the saved-level reader, which then calls Deserizalie.
  ChipsProvider() = default;
  // Draws the first wait from the period (URandom::main).
  ChipsProvider(Kestav::GameCore::IntRange _movesPeriod, Kestav::GameCore::IntRange _chipsCount,
                const std::vector<IChip*>& chipTemplates);

  std::string ClassName() const override { return kClassName; }
  // Each routine counts one move spent; the one that reaches 0 draws the
  // next period and drops 2 chips.
  std::function<host::Routine()> GetReactorLogic() override;
  // Attributes "moves", "period", "count", "templates" (names joined by ",").
  void Serialize(pugi::xml_node xml) override;
  // Reads the four back; names without a chip template are left out, a bad
  // number is logged and the field keeps its value.
  void Deserizalie(pugi::xml_node xml) override;

  // Puts `count` chips (a draw from chipsCount when negative, drawn now),
  // one every 0.1 s, each made from a random template in place of the plain
  // chip of a random active slot without block. The drop holds its own list
  // of the templates: it runs on the booster assistant, which outlives the
  // session (and so this provider) when a new level starts.
  host::Routine AddChips(int count);

 private:
  host::Routine Reaction();
  static host::Routine Drop(std::vector<host::Ref<IChip>> templates, int count);
};

// Makes ChipsProvider known to the saved-level reader.
void RegisterChipsProvider();
