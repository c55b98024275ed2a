/*
 * Compares the searches that the swap rule and the tap rule run on their compact boards with plain
 * searches that walk the real slots. A seeded Dice deals a random board, the rule under test
 * answers first, then the plain search answers, and both results are turned into text and
 * compared, order included. The same board is then changed and compared again, so that whatever a
 * rule keeps between two searches has to follow the slots. Two smaller tests change a single cell
 * of a fixed row and watch its one move come or go. The boards share the static slot tables and
 * the session, so one board has to be cleared away before the next is dealt.
 */
#include "match3/rules/compact_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/utils.h"
#include "host/core/host.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/simple_bomb.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/rules_test_board.h"
#include "match3/rules/tap_moves_over_slots.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

// ---- The straightforward search over the slots -------------------------------------
// What the rule did before its compact board: every trial swap trades the
// chips of the real slots and the analysis walks the slots' neighbour tables.
namespace straight {

// The settings of one plain search, filled by Same from the rule under test so that both sides
// play by the same rules. bombMixes is borrowed, and FindMoves dereferences it without a test, so
// it must be set before that call; the analyses and FindSolutions do not read it.
struct Rules {
  bool squares = true;
  bool oneChipsSwaps = false;
  bool extended = false;
  const std::vector<BombMix>* bombMixes = nullptr;
};

// Does not look at falling: a falling chip can still be the centre of a match, while
// MatchingContent refuses it as a neighbour. A null content gives a null cast and so null.
IChip* InteractableChip(ISlotContent* content) {
  auto* chip = dynamic_cast<IChip*>(content);
  return chip != nullptr && !chip->destroying() ? chip : nullptr;
}

// Contents that are not chips, such as blocks, pass as long as they are not being destroyed; only
// a chip can fail for falling.
bool IsInteractableContent(ISlotContent* content) {
  if (content == nullptr || content->destroying()) return false;
  auto* chip = dynamic_cast<IChip*>(content);
  return chip == nullptr || !chip->falling;
}

// Uses find rather than the index operator, which would insert an entry into the slot's table. A
// wall is a side whose reference was reset, and it ends here as null just like the edge of the
// board.
Slot* ActiveNear(const Slot* slot, Side side) {
  auto it = slot->nearSlot.find(side);
  Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
  return near != nullptr && near->isActiveSlot ? near : nullptr;
}

// Tells whether a cell may extend a match of colour c. A null slot, an empty one, a falling or
// dying chip and a colourless content all give null, so callers need a single test.
ISlotContent* MatchingContent(Slot* slot, ItemColor c) {
  if (slot == nullptr) return nullptr;
  ISlotContent* content = slot->GetCurrentContent();
  if (!IsInteractableContent(content)) return nullptr;
  IColored* colored = content->colored();
  return colored != nullptr && ItemColorUtils::IsMatchWith(colored->color(), c) ? content : nullptr;
}

// Whatever is not a chip counts as touchable, an empty slot's null content included. A chip has to
// stand in an interactive slot and be neither dying nor falling.
bool IsTouchable(ISlotContent* content) {
  auto* chip = dynamic_cast<IChip*>(content);
  if (chip == nullptr) return true;
  Slot* slot = chip->slot();
  return slot != nullptr && Slot::IsInteractive(*slot) && !chip->destroying() && !chip->falling;
}

// Both chips are read before either is written, because the first SetChip already replaces what
// slot a holds. Calling it twice with the same slots restores them.
void TradeChips(Slot* a, Slot* b) {
  IChip* chipA = a->chip();
  IChip* chipB = b->chip();
  a->SetChip(chipB);
  b->SetChip(chipA);
}

// Compares by address and appends at the end, so the list keeps the order of first arrival. That
// order shows in Describe and is therefore part of what the tests compare.
void AddOnce(decltype(Solution::contents)& list, ISlotContent* content) {
  for (const auto& ref : list)
    if (ref.get() == content) return;
  list.emplace_back(content);
}

// The reference search. It keeps no board data between calls and reads the slots afresh each time,
// so a change of the board cannot leave it with old answers.
class Search {
 public:
  explicit Search(const Rules& rules) : rules_(rules) {}

  // Extended comes back through here for the neighbours of a universal chip. It passes on only
  // neighbours of another colour, which go straight to Base, so the recursion is one level deep.
  std::optional<Solution> MatchAnaliz(Slot* slot) { return rules_.extended ? Extended(slot) : Base(slot); }

  std::optional<Solution> Base(Slot* slot) {
    if (slot == nullptr) return std::nullopt;
    ISlotContent* content = slot->GetCurrentContent();
    if (InteractableChip(content) == nullptr) return std::nullopt;
    IColored* colored = content->colored();
    if (colored == nullptr) return std::nullopt;
    const ItemColor c = colored->color();
    // A universal centre has no colour of its own to search for; only Extended can give it one, by
    // borrowing from a neighbour.
    if (c == ItemColor::Universal) return std::nullopt;
    return AnalizAround(slot, content, c);
  }

  // Analyses a universal chip through its neighbours: each neighbour becomes the centre in turn
  // and the best result is kept. The solution therefore carries the neighbour's position and
  // colour, not those of the slot that was asked about.
  std::optional<Solution> Extended(Slot* slot) {
    if (slot == nullptr) return std::nullopt;
    ISlotContent* content = slot->GetCurrentContent();
    IChip* universal = InteractableChip(content);
    if (universal == nullptr || content->colored() == nullptr) return std::nullopt;
    if (content->colored()->color() != ItemColor::Universal) return Base(slot);
    std::optional<Solution> best;
    for (Side side : Utils::straightSides) {
      auto it = slot->nearSlot.find(side);
      Slot* near = it != slot->nearSlot.end() ? it->second.get() : nullptr;
      if (near == nullptr) continue;
      ISlotContent* nearContent = near->GetCurrentContent();
      if (InteractableChip(nearContent) == nullptr || nearContent->colored() == nullptr ||
          nearContent->colored()->color() == ItemColor::Universal)
        continue;
      // MatchingContent refuses falling chips, so a falling universal chip would not count in its
      // neighbour's line. The flag is cleared for this one analysis and put back at once, before
      // anything else reads it.
      const bool falling = universal->falling;
      universal->falling = false;
      std::optional<Solution> found = MatchAnaliz(near);
      universal->falling = falling;
      // Strictly greater, so on a tie the side that comes first in straightSides wins. With
      // potentials 3, 4 and 4 the second side's solution is kept.
      if (found && (!best || found->potential > best->potential)) best = std::move(found);
    }
    return best;
  }

  // Counts matching cells outwards from the centre along four lines, then adds squares. For
  // example, two matches along side 0 and one along side 1 give h = 2 and v = 1: the match is
  // horizontal, holds three contents, and the single cell of side 1 is left out.
  std::optional<Solution> AnalizAround(Slot* slot, ISlotContent* content, ItemColor c) {
    std::array<std::vector<ISlotContent*>, 4> lines;
    for (size_t i = 0; i < Utils::straightSides.size(); ++i) {
      const Side side = Utils::straightSides[i];
      // A line ends at the first wall, inactive slot or content that does not match; cells beyond
      // such a gap do not count.
      for (Slot* cell = ActiveNear(slot, side); cell != nullptr; cell = ActiveNear(cell, side)) {
        ISlotContent* found = MatchingContent(cell, c);
        if (found == nullptr) break;
        lines[i].push_back(found);
      }
    }
    std::vector<ISlotContent*> squareSet;
    if (rules_.squares) {
      // Each straight side starts one square: the cell on that side and the two reached by turning
      // it one and two steps, with the centre as the fourth. The cells are looked up by position,
      // not through nearSlot, so a wall that cuts a line does not cut a square.
      for (Side side : Utils::straightSides) {
        std::array<ISlotContent*, 3> cells{};
        bool all = true;
        for (int step = 0; step < 3 && all; ++step) {
          Slot* cell = Slot::HasSlot(slot->position + Utils::RotateSide(side, step));
          cells[static_cast<size_t>(step)] = cell != nullptr && cell->isActiveSlot ? MatchingContent(cell, c) : nullptr;
          all = cells[static_cast<size_t>(step)] != nullptr;
        }
        if (!all) continue;
        // Two squares can share a cell, which is listed once, at its first place.
        for (ISlotContent* cell : cells)
          if (std::find(squareSet.begin(), squareSet.end(), cell) == squareSet.end()) squareSet.push_back(cell);
      }
    }
    // Opposite sides are added together, since the centre joins them into one line. Two neighbours
    // in sum make a run of three with the centre.
    const size_t h = lines[0].size() + lines[2].size();
    const size_t v = lines[1].size() + lines[3].size();
    if (h < 2 && v < 2 && squareSet.empty()) return std::nullopt;
    Solution solution;
    solution.horizontal = h >= 2;
    solution.vertical = v >= 2;
    solution.square = !squareSet.empty();
    // The centre goes first, then the qualifying lines, then the squares. AddOnce drops square
    // cells that a line already brought: a line of two and a square that shares one cell with it
    // give 1 + 2 + 2 = 5 contents.
    solution.contents.emplace_back(content);
    auto addAll = [&solution](const std::vector<ISlotContent*>& list) {
      for (ISlotContent* item : list) AddOnce(solution.contents, item);
    };
    if (solution.horizontal) {
      addAll(lines[0]);
      addAll(lines[2]);
    }
    if (solution.vertical) {
      addAll(lines[1]);
      addAll(lines[3]);
    }
    addAll(squareSet);
    solution.count = solution.potential = static_cast<int>(solution.contents.size());
    solution.x = slot->x();
    solution.y = slot->y();
    solution.color = c;
    return solution;
  }

  // Gives one solution for each active slot that has a match, so a plain run of three yields three
  // entries, one for each centre, in the order of Slot::allActive.
  std::vector<Solution> FindSolutions() {
    std::vector<Solution> result;
    for (const auto& [position, ref] : Slot::allActive)
      if (std::optional<Solution> found = MatchAnaliz(ref.get())) result.push_back(std::move(*found));
    return result;
  }

  // Lists the taps first, then all trades to the right, then all trades upwards. The tests compare
  // this order too, so the loops cannot be swapped around freely.
  std::vector<Move> FindMoves(bool isInteractivesOnly) {
    std::vector<Move> moves;
    for (const auto& [position, ref] : Slot::allActive) {
      Slot* slot = ref.get();
      if (slot == nullptr) continue;
      ISlotContent* current = slot->GetCurrentContent();
      auto* clickable = dynamic_cast<IClickableChip*>(current);
      if (clickable == nullptr || !clickable->IsClickable()) continue;
      if (isInteractivesOnly && !IsTouchable(current)) continue;
      Move move;
      // Equal ends mark a tap; AnalizSwap returns at once for such a move.
      move.from = move.to = slot->position;
      move.solution.count = 1;
      move.solution.potential = move.potencial = clickable->GetPotential();
      IColored* colored = current->colored();
      move.solution.color = colored != nullptr ? colored->color() : ItemColor::Universal;
      move.solution.contents.emplace_back(slot->chip());
      move.solution.x = slot->x();
      move.solution.y = slot->y();
      move.solution.bombSlot = host::Ref<Slot>(slot);
      moves.push_back(std::move(move));
    }
    std::vector<Kestav::GameCore::Pair<std::string>> mixPairs;
    for (const BombMix& mix : *rules_.bombMixes) mixPairs.push_back(mix.pair());
    // Two sides are enough: the left or lower neighbour meets the same pair when its own turn
    // comes, so no pair is listed twice.
    for (Side side : {Side::Right, Side::Top}) {
      for (const auto& [position, ref] : Slot::allActive) {
        Slot* a = ref.get();
        if (a == nullptr) continue;
        Slot* b = ActiveNear(a, side);
        if (b == nullptr) continue;
        ISlotContent* currentA = a->GetCurrentContent();
        ISlotContent* currentB = b->GetCurrentContent();
        if (isInteractivesOnly && (!IsTouchable(currentA) || !IsTouchable(currentB))) continue;
        auto* chipA = dynamic_cast<IChip*>(currentA);
        auto* chipB = dynamic_cast<IChip*>(currentB);
        // With oneChipsSwaps a chip may trade with a slot that holds none, but a block on either
        // end forbids it. Without the setting both ends must show a chip.
        if (rules_.oneChipsSwaps) {
          if ((chipA == nullptr && chipB == nullptr) || a->block() != nullptr || b->block() != nullptr) continue;
        } else if (chipA == nullptr || chipB == nullptr) {
          continue;
        }
        Move move;
        move.from = a->position;
        move.to = b->position;
        if (chipA != nullptr && chipB != nullptr) {
          const Kestav::GameCore::Pair<std::string> names(chipA->gameObject().name(), chipB->gameObject().name());
          // Two bombs of a mix need no match around them, so the trial trade is skipped and the
          // move gets a fixed potential of 1000. Its solution lists only the two chips.
          if (std::find(mixPairs.begin(), mixPairs.end(), names) != mixPairs.end()) {
            move.potencial = 1000;
            move.solution.contents = {host::Ref<ISlotContent>(chipA), host::Ref<ISlotContent>(chipB)};
            moves.push_back(std::move(move));
            continue;
          }
          IColored* colorA = chipA->colored();
          IColored* colorB = chipB->colored();
          // Trading equal colours cannot make a new match. Two universal chips fall under this as
          // well, while a chip with no colour goes on to the trial.
          if (colorA != nullptr && colorB != nullptr && colorA->color() == colorB->color()) continue;
        }
        // Makes the trade on the real slots, analyses both ends, then repeats the trade to undo
        // it. Both analyses have to run in between, and nothing may leave the loop body before the
        // second call, or the board would stay changed.
        AnalizSwap(move);
        std::optional<Solution> atA = MatchAnaliz(a);
        std::optional<Solution> atB = MatchAnaliz(b);
        AnalizSwap(move);
        // The potentials are summed before a solution is moved out below. With 3 at each end the
        // move is worth 6, and on such a tie the solution kept is the one at b.
        if (atA) move.potencial += atA->potential;
        if (atB) move.potencial += atB->potential;
        if (atA && atB) move.solution = atA->potential > atB->potential ? std::move(*atA) : std::move(*atB);
        else if (atA) move.solution = std::move(*atA);
        else if (atB) move.solution = std::move(*atB);
        if (move.potencial > 0) moves.push_back(std::move(move));
      }
    }
    return moves;
  }

  // Does nothing when an end is not active, or lacks a chip that the settings require. A trade
  // does not alter those conditions, so a call that did nothing is also followed by an undo that
  // does nothing.
  void AnalizSwap(const Move& move) {
    if (move.from == move.to) return;
    auto slotAt = [](const int2& position) -> Slot* {
      auto it = Slot::allActive.find(position);
      return it != Slot::allActive.end() ? it->second.get() : nullptr;
    };
    Slot* from = slotAt(move.from);
    Slot* to = slotAt(move.to);
    if (from == nullptr || to == nullptr) return;
    if (!rules_.oneChipsSwaps && (from->chip() == nullptr || to->chip() == nullptr)) return;
    TradeChips(from, to);
  }

 private:
  Rules rules_;
};

}  // namespace straight

// ---- Changes between two searches -----------------------------------------------------

using ChangeTest = rules_test::BoardFixture<>;

// Destroys every slot of the last board with what stands in it, and empties
// the slot tables.
void TakeSlotsAway() {
  // The null test passes over a slot that a test has already destroyed itself. The tables are
  // emptied only after the loop, which walks one of them.
  for (const auto& [position, ref] : Slot::all)
    if (Slot* slot = ref.get()) host::Object::DestroyImmediate(&slot->gameObject());
  Slot::all = {};
  Slot::allActive = {};
}

// The search keeps what it read of a cell until the board says it changed:
// every kind of change between two searches shows in the second. The board's
// one move (the green chip and the red one right of it trade) needs the red
// chip at the left end, which each change takes out of the line.
TEST_F(ChangeTest, EveryChangeOfACellShowsInTheNextSearch) {
  using field_test::TestBlock;
  using field_test::TestChip;
  // `spare` and `block` stand in no slot until a change puts them there.
  struct Case {
    const char* change;
    // A plain function pointer: the lambdas below capture nothing and get whatever they may touch
    // as arguments, so one table serves a freshly dealt board for each case.
    void (*apply)(Slot& slot, TestChip& chip, TestChip& spare, TestBlock& block);
  };
  const Case cases[] = {
      {"the chip leaves its slot", [](Slot& slot, TestChip&, TestChip&, TestBlock&) { slot.SetChip(nullptr); }},
      {"the chip is detached", [](Slot& slot, TestChip& chip, TestChip&, TestBlock&) { slot.DetachContent(&chip); }},
      {"another chip takes the slot", [](Slot& slot, TestChip&, TestChip& spare, TestBlock&) { slot.SetChip(&spare); }},
      {"a block covers the chip", [](Slot& slot, TestChip&, TestChip&, TestBlock& block) { block.Setup(&slot); }},
      {"a block is set", [](Slot& slot, TestChip&, TestChip&, TestBlock& block) { slot.SetBlock(&block); }},
      {"the chip starts falling", [](Slot&, TestChip& chip, TestChip&, TestBlock&) { chip.falling = true; }},
      {"the chip is hit and starts dying", [](Slot&, TestChip& chip, TestChip&, TestBlock&) { chip.Hit(nullptr); }},
      {"the chip is destroyed",
       [](Slot&, TestChip& chip, TestChip&, TestBlock&) { host::Object::DestroyImmediate(&chip.gameObject()); }},
      {"the chip changes colour", [](Slot&, TestChip& chip, TestChip&, TestBlock&) { chip.SetColor(ItemColor::Blue); }},
      {"the slot leaves play", [](Slot& slot, TestChip&, TestChip&, TestBlock&) { slot.isActiveSlot = false; }},
      {"the slot is destroyed",
       [](Slot& slot, TestChip&, TestChip&, TestBlock&) { host::Object::DestroyImmediate(&slot.gameObject()); }},
      {"a wall cuts the line",
       [](Slot&, TestChip&, TestChip&, TestBlock&) { Slot::HasSlot(1, 0)->nearSlot[Side::Left].reset(); }},
  };
  for (const Case& c : cases) {
    // Trading x = 2 and x = 3 turns R R G R into R R R G, a run of three from x = 0. Once the chip
    // at x = 0 is gone, covered or recoloured, only two reds are left side by side.
    Board({"RRGR"});
    Slot& slot = *At(0, 0);
    auto& chip = *static_cast<TestChip*>(slot.chip());
    auto& spare = Make<TestChip>("SimpleChip");
    auto& block = Make<TestBlock>("Block");
    // Held as references because some changes put the spare or the block into the slot, and the
    // piece may then go with it. The loop after TakeSlotsAway destroys just those that are still
    // there.
    const host::Ref<host::GameObject> spares[] = {host::Ref<host::GameObject>(&spare.gameObject()),
                                                  host::Ref<host::GameObject>(&block.gameObject())};
    // A search, so that the next one reads the cells as kept.
    ASSERT_EQ(swap->FindMoves(false).size(), 1u) << c.change;
    ASSERT_TRUE(swap->IsThereAnyMoves()) << c.change;
    c.apply(slot, chip, spare, block);
    // The list and the yes-or-no question are both asked before and after the change, since each
    // has to notice it without help from the other.
    EXPECT_TRUE(swap->FindMoves(false).empty()) << c.change;
    EXPECT_FALSE(swap->IsThereAnyMoves()) << c.change;
    TakeSlotsAway();
    for (const auto& ref : spares)
      if (host::GameObject* object = ref.get()) host::Object::DestroyImmediate(object);
    host::Host::Step(0.0f);
  }
}

// A change the other way: a chip that stops falling joins the line again,
// and leaves it when it falls once more.
TEST_F(ChangeTest, AChipThatStopsFallingJoinsAgain) {
  // The lower-case r deals a red chip that is already falling, so the row starts without a move.
  Board({"rRGR"});
  EXPECT_TRUE(swap->FindMoves(false).empty());
  auto& chip = *static_cast<field_test::TestChip*>(At(0, 0)->chip());
  chip.falling = false;
  EXPECT_EQ(swap->FindMoves(false).size(), 1u);
  chip.falling = true;
  EXPECT_FALSE(swap->IsThereAnyMoves());
}

// ---- Seeded boards --------------------------------------------------------------------

// A chip whose destruction may already have begun.
class DoomedChip : public field_test::TestChip {
 public:
  // As if its destruction had begun, or not.
  void Doom(bool value) { SetDestroying(value); }
};

// A chip with no colour at all.
class PlainChip : public IChip {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// The bombs on the board and the templates of the mixes draw from the same short list, so that
// pairs that form a mix do turn up side by side.
const char* const kBombNames[] = {"RocketChip", "SimpleBomb", "ColorBomb", "RowBomb", "ColumnBomb"};
constexpr int kBombKinds = static_cast<int>(std::size(kBombNames));
constexpr unsigned kBoardsPerRun = 2500;

// The one source of chance: the same seed gives the same sequence of draws. Any draw added,
// removed or moved shifts the later ones, so a seed from an earlier failure would then deal
// another board.
class Dice {
 public:
  explicit Dice(unsigned seed) : rng_(seed) {}
  // Takes the remainder of the raw generator output, whose sequence the standard fixes, rather
  // than a standard distribution, whose results may differ between libraries. n must be above
  // zero.
  int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // Six draws in a hundred are universal; the others are spread over the colour values 0 to
  // colours - 1.
  ItemColor Colour(int colours) {
    return Chance(6) ? ItemColor::Universal : static_cast<ItemColor>(Below(colours));
  }

 private:
  std::mt19937 rng_;
};

// Prints instance ids instead of addresses and 0 for a null reference. Flags appear only when set,
// and the contents keep their order, so equal text means the same solution down to the order of
// its chips.
std::string Describe(const Solution& s) {
  std::ostringstream text;
  text << "{n" << s.count << " p" << s.potential << " c" << static_cast<int>(s.color) << " at " << s.x << ","
       << s.y << (s.horizontal ? " h" : "") << (s.vertical ? " v" : "") << (s.square ? " q" : "") << " [";
  for (const auto& content : s.contents) text << (content.get() != nullptr ? content->GetInstanceID() : 0) << " ";
  text << "] bomb " << (s.bomb.get() != nullptr ? s.bomb->GetInstanceID() : 0) << " slot "
       << (s.bombSlot.get() != nullptr ? s.bombSlot->GetInstanceID() : 0) << "}";
  return text.str();
}

std::string Describe(const std::vector<Move>& moves) {
  std::string text;
  for (const Move& m : moves)
    text += m.from.ToString() + ">" + m.to.ToString() + " " + std::to_string(m.potencial) + " " +
            Describe(m.solution) + "\n";
  return text;
}

std::string Describe(const std::vector<Solution>& solutions) {
  std::string text;
  for (const Solution& s : solutions) text += Describe(s) + "\n";
  return text;
}

// An absent solution gets its own word, so it cannot compare equal to a solution that is merely
// empty.
std::string Describe(const std::optional<Solution>& s) { return s ? Describe(*s) : "none"; }

// The parameter is the first seed of a run. rule_ has to be set before Deal or Change is followed
// by Same, because Rule() dereferences it.
class CompactBoardTest : public rules_test::BoardFixture<>, public ::testing::WithParamInterface<unsigned> {
 protected:
  // A board of holes, walls, inactive slots, empty slots, blocks (some over a
  // chip), coloured, universal, colourless, falling and doomed chips,
  // clickable bombs and the bombs of a mix table, under random settings.
  void Deal(Dice& dice) {
    const int w = 1 + dice.Below(7);
    const int h = 1 + dice.Below(7);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y)
        if (!dice.Chance(10)) MakeSlot(x, y);
    SessionInfo* session = SessionInfo::current();
    if (dice.Chance(25))
      session->activeArea = Kestav::GameCore::area(int2(dice.Below(2), dice.Below(2)), int2(w - 1, h));
    Slot::InitializeAll();
    // Walls on some boards: a square's sides are then no longer the cells
    // its lines pass through.
    if (dice.Chance(30))
      for (const auto& [position, ref] : Slot::all)
        for (Side side : {Side::Right, Side::Top})
          if (Slot* other = Slot::HasSlot(position + side); other != nullptr && dice.Chance(15)) {
            // A wall is cut on both sides, so neither slot reaches the other. With Right from x =
            // 2, the slot at x = 3 loses its Left as well.
            ref->nearSlot[side].reset();
            other->nearSlot[Utils::MirrorSide(side)].reset();
          }
    const int colours = 2 + dice.Below(4);
    for (const auto& [position, ref] : Slot::all) Fill(dice, ref.get(), colours);

    // The rules outlive the boards, so each deal writes all of their settings again, and the old
    // mixes are cleared before new ones are added.
    Rule().squares = dice.Chance(50);
    Rule().oneChipsSwaps = dice.Chance(30);
    Rule().bombMixes.clear();
    for (int rows = dice.Below(3); rows > 0; --rows) {
      BombMix mix;
      mix.firstBomb = Template(kBombNames[dice.Below(kBombKinds)]);
      // One mix in ten keeps an empty second bomb, so that a half-filled row of the table is met
      // too.
      if (!dice.Chance(10)) mix.secondBomb = Template(kBombNames[dice.Below(kBombKinds)]);
      Rule().bombMixes.push_back(mix);
    }
    Whitelist(dice);
  }

  // One roll picks the kind of content: of 100 values 6 leave the slot empty, 6 give a block, 5 a
  // clickable bomb, 7 another bomb, 2 a colourless chip and the remaining 74 an ordinary chip.
  void Fill(Dice& dice, Slot* slot, int colours) {
    const int roll = dice.Below(100);
    if (roll < 6) return;
    if (roll < 12) {
      auto& block = Make<field_test::TestBlock>("Block", slot);
      if (dice.Chance(50)) block.colorValue = dice.Colour(colours);
      if (dice.Chance(50)) Chip(dice, slot, colours);
      return;
    }
    if (roll < 17) {
      // The game's clickable bombs among stand-ins of any potential.
      const int kind = dice.Below(4);
      if (kind == 0) {
        Make<ClickableGreySimpleBomb>("ClickableGreySimpleBomb", slot).HitRange = dice.Below(3);
        return;
      }
      if (kind == 1) {
        Make<ClickableGreyCrossBomb>("ClickableGreyCrossBomb", slot).right = true;
        return;
      }
      auto& bomb = Make<rules_test::TestBomb>(dice.Chance(50) ? "TapBomb" : kBombNames[dice.Below(kBombKinds)], slot);
      bomb.clickable = true;
      bomb.potential = 1 + dice.Below(9);
      bomb.colorValue = dice.Colour(colours);
      return;
    }
    if (roll < 24) {
      // The game's coloured area and line bombs among stand-ins.
      const int kind = dice.Below(4);
      if (kind == 0) {
        Make<SimpleBomb>("SimpleBomb", slot).SetColor(dice.Colour(colours));
        return;
      }
      if (kind == 1) {
        Make<CrossBomb>(dice.Chance(50) ? "RowBomb" : "ColumnBomb", slot).SetColor(dice.Colour(colours));
        return;
      }
      if (kind == 2) {
        Make<GrayBomb>("GrayBomb", slot);
        return;
      }
      Make<rules_test::TestBomb>(kBombNames[dice.Below(kBombKinds)], slot).colorValue = dice.Colour(colours);
      return;
    }
    if (roll < 26) {
      Make<PlainChip>("PlainChip", slot);
      return;
    }
    Chip(dice, slot, colours);
  }

  // The falling and dying marks are drawn separately, so a chip can carry both, and a chip put
  // under a block goes through here as well.
  void Chip(Dice& dice, Slot* slot, int colours) {
    auto& chip = Make<DoomedChip>("SimpleChip", slot);
    chip.colorValue = dice.Chance(3) ? ItemColor::Uncolored : dice.Colour(colours);
    chip.falling = dice.Chance(6);
    chip.Doom(dice.Chance(4));
  }

  // A template stands in no slot, so TakeSlotsAway does not reach it. It is switched off and
  // remembered in templates_ for Clear to destroy.
  host::Ref<IChip> Template(const char* name) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetActive(false);
    templates_.emplace_back(&object);
    return host::Ref<IChip>(&object.AddComponent<rules_test::TestBomb>());
  }

  // Takes the last board away (its slots, their contents, the mix
  // templates); the world and the two rules stay.
  void Clear() {
    TakeSlotsAway();
    for (const auto& object : templates_) host::Object::DestroyImmediate(object.get());
    templates_.clear();
    // Deal sets the area on only some boards, so the area of the last board would otherwise carry
    // over to the next.
    SessionInfo::current()->activeArea = Kestav::GameCore::area(int2(0, 0), int2(9, 9));
    // An empty frame lets the scheduler forget the routines of the last board.
    host::Host::Step(0.0f);
  }

  // Every slot, no slot or some slots take the player's input.
  static void Whitelist(Dice& dice) {
    // Reset means that no list is in force, which differs from a list that happens to be empty:
    // the first leaves every slot open to input, the second none.
    if (dice.Chance(60)) {
      Slot::interactive.reset();
      return;
    }
    std::vector<int2> listed;
    for (const auto& [position, ref] : Slot::all)
      if (dice.Chance(70)) listed.push_back(position);
    Slot::interactive = listed;
  }

  // Changes of the kinds play makes between two searches: chips trade
  // slots, change colour, start or stop falling, die or begin dying; blocks
  // come; slots leave or join play; the active area moves.
  void Change(Dice& dice, int colours) {
    std::vector<Slot*> slots;
    for (const auto& [position, ref] : Slot::all)
      if (Slot* slot = ref.get()) slots.push_back(slot);
    if (slots.empty()) return;
    // Draws with replacement: one slot can be changed several times in a round, and a trade can
    // pick the same slot for both ends.
    auto any = [&] { return slots[static_cast<size_t>(dice.Below(static_cast<int>(slots.size())))]; };
    for (int changes = 1 + dice.Below(4); changes > 0; --changes) {
      Slot* slot = any();
      IChip* chip = slot->chip();
      switch (dice.Below(8)) {
        // Either chip may be null, which moves a chip into an empty slot. Both are read before the
        // first SetChip, as in TradeChips.
        case 0: {
          Slot* other = any();
          IChip* second = other->chip();
          slot->SetChip(second);
          other->SetChip(chip);
          break;
        }
        case 1:
          if (auto* colored = dynamic_cast<IColored*>(chip)) colored->SetColor(dice.Colour(colours));
          break;
        case 2:
          if (chip != nullptr) chip->falling = !chip->falling;
          break;
        case 3:
          if (chip != nullptr) host::Object::DestroyImmediate(&chip->gameObject());
          break;
        case 4:
          if (auto* doomed = dynamic_cast<DoomedChip*>(chip)) doomed->Doom(!doomed->destroying());
          break;
        case 5:
          if (slot->block() == nullptr) Make<field_test::TestBlock>("Block", slot).colorValue = dice.Colour(colours);
          break;
        case 6:
          slot->isActiveSlot = !slot->isActiveSlot;
          break;
        default:
          SessionInfo::current()->activeArea =
              Kestav::GameCore::area(int2(dice.Below(2), dice.Below(2)), int2(1 + dice.Below(7), 1 + dice.Below(7)));
          // The active slots are worked out from the area, so this has to follow the assignment.
          Slot::CalculateActiveSlots();
          break;
      }
    }
    if (dice.Chance(30)) Whitelist(dice);
  }

  MatchThreeSwapRule& Rule() { return *rule_; }

  // Where every chip stands, its parent, colour and flags.
  static std::string Snapshot() {
    std::ostringstream text;
    for (const auto& [position, ref] : Slot::all) {
      Slot* slot = ref.get();
      IChip* chip = slot != nullptr ? slot->chip() : nullptr;
      text << position.ToString();
      if (chip == nullptr) {
        text << "-;";
        continue;
      }
      auto* colored = dynamic_cast<IColored*>(chip);
      // An exclamation mark shows a chip that names another slot as its own, and a caret one whose
      // transform hangs elsewhere. A trial trade that was not fully undone would show up in these
      // marks.
      text << chip->GetInstanceID() << "c" << (colored != nullptr ? static_cast<int>(colored->color()) : -1)
           << (chip->falling ? "f" : "") << (chip->slot() == slot ? "" : "!")
           << (chip->transform().parent() == &slot->transform() ? ";" : "^;");
    }
    return text.str();
  }

  // The rule's answers against the straightforward search's, on the board
  // as it stands; the first difference fails with the seed.
  bool Same(unsigned seed, int round) {
    // The kind of rule decides which analysis the plain search uses, so the caller chooses it only
    // once, by setting rule_.
    const bool extended = dynamic_cast<ExtendedMatchThreeSwapRule*>(rule_) != nullptr;
    straight::Search search({Rule().squares, Rule().oneChipsSwaps, extended, &Rule().bombMixes});
    const std::string board = Snapshot();
    // All answers of the rule are collected before the plain search runs, because that one trades
    // the chips of the real slots while it works.
    const std::vector<Move> moves = Rule().FindMoves(false);
    const std::vector<Move> interactive = Rule().FindMoves(true);
    const std::vector<Solution> solutions = Rule().FindSolutions();
    const bool anyMove = Rule().IsThereAnyMoves();
    const bool anySolution = Rule().IsThereAnySolutions();
    std::vector<std::string> analyses;
    // Asks about every slot, inactive ones included, whereas the two list searches start from the
    // active slots.
    for (const auto& [position, ref] : Slot::all) analyses.push_back(Describe(Rule().MatchAnaliz(ref.get())));
    const std::string trace = "seed " + std::to_string(seed) + " round " + std::to_string(round);
    // Compared before the plain search starts, so a difference can only come from the rule.
    EXPECT_EQ(Snapshot(), board) << trace << ": the search changed the board";

    const std::vector<Move> expected = search.FindMoves(false);
    EXPECT_EQ(Describe(moves), Describe(expected)) << trace;
    EXPECT_EQ(Describe(interactive), Describe(search.FindMoves(true))) << trace;
    const std::vector<Solution> expectedSolutions = search.FindSolutions();
    EXPECT_EQ(Describe(solutions), Describe(expectedSolutions)) << trace;
    EXPECT_EQ(anyMove, !expected.empty()) << trace;
    EXPECT_EQ(anySolution, !expectedSolutions.empty()) << trace;
    size_t i = 0;
    for (const auto& [position, ref] : Slot::all)
      EXPECT_EQ(analyses[i++], Describe(search.MatchAnaliz(ref.get()))) << trace << " at " << position.ToString();
    // HasFailure looks at the whole test so far. Callers stop at the first false, which keeps one
    // bad seed from flooding the output with later ones.
    return !HasFailure();
  }

  MatchThreeSwapRule* rule_ = nullptr;
  std::vector<host::Ref<host::GameObject>> templates_;
};

// The compact search lists the same moves, with the same values, solutions
// and order, as the straightforward search over the slots, on 10,000 seeded
// boards (in four runs of 2,500, to run side by side), and again after
// changes to the same board (the copy must follow).
TEST_P(CompactBoardTest, SameMovesAsTheSearchOverTheSlots) {
  // The rules keep their compact boards from one board to the next.
  MatchThreeSwapRule* extended = &host::GameObject::Create("ExtendedRule").AddComponent<ExtendedMatchThreeSwapRule>();
  int withMoves = 0;
  const unsigned first = GetParam();
  for (unsigned seed = first; seed < first + kBoardsPerRun; ++seed) {
    // Clears before dealing rather than after, so the first round also starts from empty tables,
    // and a failing board is still standing when the test returns.
    Clear();
    Dice dice(seed);
    rule_ = dice.Chance(50) ? extended : swap;
    Deal(dice);
    if (!Same(seed, 0)) return;
    // Counts boards as they were dealt; a move that appears only after a change does not add to
    // it.
    withMoves += Rule().IsThereAnyMoves() ? 1 : 0;
    // Every board changes once, every fourth twice.
    for (int round = 1; round <= (seed % 4 == 0 ? 2 : 1); ++round) {
      // Changes draw from five colours even on a board dealt with two, so colours the board has
      // not held before can come in.
      Change(dice, 5);
      if (!Same(seed, round)) return;
    }
  }
  // The boards are varied enough to mean something: most offer moves.
  EXPECT_GT(withMoves, static_cast<int>(kBoardsPerRun) / 2);
}

// The tap rule's search on its compact board lists the same moves, groups
// and order as the search over the slots, on the same seeded boards (most
// of them without clickable chips, so that the groups are searched) and
// after changes to them.
TEST_P(CompactBoardTest, SameTapMovesAsTheSearchOverTheSlots) {
  MatchClickRule& tap = host::GameObject::Create("TapRule").AddComponent<MatchClickRule>();
  // Keeps the order of the moves and of the slots within a move, so groups made of the same slots
  // in a different order count as a difference.
  const auto describe = [](const std::vector<std::vector<Slot*>>& moves) {
    std::string text;
    for (const std::vector<Slot*>& move : moves) {
      for (Slot* slot : move) text += slot->position.ToString() + " ";
      text += "\n";
    }
    return text;
  };
  const auto same = [&](unsigned seed, int round) {
    const std::string trace = "seed " + std::to_string(seed) + " round " + std::to_string(round);
    const std::string board = Snapshot();
    EXPECT_EQ(describe(tap.FindMoves(false)), describe(TapMovesOverSlots(false))) << trace;
    EXPECT_EQ(describe(tap.FindMoves(true)), describe(TapMovesOverSlots(true))) << trace;
    EXPECT_EQ(Snapshot(), board) << trace << ": the search changed the board";
    return !HasFailure();
  };
  int withGroups = 0;
  const unsigned first = GetParam();
  for (unsigned seed = first; seed < first + kBoardsPerRun; ++seed) {
    Clear();
    Dice dice(seed);
    // Deal writes the swap rule's settings through Rule(), so rule_ must point to a rule here as
    // well, although the tap rule is the one compared.
    rule_ = swap;
    Deal(dice);
    // Takes the clickable contents off seven boards in ten, so that the search for groups has its
    // turn there.
    if (dice.Chance(70))
      for (const auto& [position, ref] : Slot::all)
        if (ISlotContent* content = ref->GetCurrentContent(); dynamic_cast<IClickableChip*>(content) != nullptr)
          host::Object::DestroyImmediate(&content->gameObject());
    if (!same(seed, 0)) return;
    const std::vector<std::vector<Slot*>> moves = tap.FindMoves(false);
    // A board counts when its first move names more than one slot, which shows that groups were
    // really searched.
    withGroups += !moves.empty() && moves.front().size() > 1 ? 1 : 0;
    for (int round = 1; round <= (seed % 4 == 0 ? 2 : 1); ++round) {
      Change(dice, 5);
      if (!same(seed, round)) return;
    }
  }
  EXPECT_GT(withGroups, static_cast<int>(kBoardsPerRun) / 2);
}

// The runs start at seeds 1, 2501, 5001 and 7501, so their ranges of 2,500 seeds touch without
// overlapping and end at 10,000.
INSTANTIATE_TEST_SUITE_P(Boards, CompactBoardTest,
                         ::testing::Values(1u, 1u + kBoardsPerRun, 1u + 2 * kBoardsPerRun, 1u + 3 * kBoardsPerRun));

}  // namespace
