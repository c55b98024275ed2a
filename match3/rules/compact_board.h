#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/int2.h"
#include "host/core/ref.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/rules/bomb_mix.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/move.h"
#include "match3/rules/solution.h"

// The swap rule's working copy of the board: per cell what a match needs of
// its contents (a chip, a block, the colour, whether it can move) and the
// indices of its neighbours, in flat arrays. The move search tries every swap
// by trading two entries here, so no scene object is touched and nothing is
// looked up by position on the way; most swaps are turned down from the
// colour codes around the two cells before any trade.
//
// The copy follows the board: each search first checks that the slot tables
// are the ones it was built from (and rebuilds when not), then brings each
// cell it visits up to date, once per search. What the board announces is
// read again only when it changed: the slot and its contents while no life
// has ended, which contents the slot holds while its content stamp stands,
// a content's destroying and falling flags while its state version stands,
// and what a content is (chip, block, coloured, clickable) while the same
// content stands there, and the slot's neighbours while their table's version
// stands. The rest is read afresh: the slot's position and whether it is
// active, and the contents' colours and names (the kinds keep their colours
// themselves).
class CompactBoard {
 public:
  // What the rule asks of a search.
  struct Settings {
    bool squares = true;
    bool oneChipsSwaps = false;
    // A universal chip finds its match through its coloured neighbours.
    bool universalByNeighbours = false;
    const std::vector<BombMix>* bombMixes = nullptr;
  };

  // Every move of the board, as the rule lists them.
  std::vector<Move> FindMoves(const Settings& settings, bool isInteractivesOnly);
  // FindMoves(settings, false) would list a move; stops at the first.
  bool AnyMove(const Settings& settings);
  // The match at every active slot, in the table's order.
  std::vector<Solution> FindSolutions(const Settings& settings);
  // Some active slot stands in a match; stops at the first.
  bool AnySolution(const Settings& settings);
  // The match at the slot on the board as it stands.
  std::optional<Solution> MatchAnaliz(const Settings& settings, Slot* slot);
  // The tap rule's moves: the clickable chips as one-slot moves, in the
  // active-slot table's order; only when there are none, the groups of two
  // or more slots joined through straight sides by matching colours, each
  // from its first slot in that order and in the order a depth-first walk
  // over the sides Right, Top, Left, Bottom reaches them. With
  // isInteractivesOnly only slots that take input now, and no clickable
  // chip that is destroying or falling.
  std::vector<std::vector<Slot*>> FindTapMoves(bool isInteractivesOnly);

 private:
  // One content of a cell as the analysis sees it.
  struct Piece {
    ISlotContent* content = nullptr;
    host::LifeToken token;
    IChip* chip = nullptr;
    IColored* colored = nullptr;
    IClickableChip* clickable = nullptr;
    // Read again when the content's state version moved.
    std::uint32_t version = 0;
    bool destroying = false;
    bool falling = false;
    // Extends a line or a square: not being destroyed, not a falling chip,
    // and coloured.
    bool joins = false;
    ItemColor color = ItemColor::Uncolored;
    // The colour's code (see ColorCode).
    std::uint8_t colorCode = kNone;
    // Its name among the names of the bomb-mix table; -1 when not there.
    int mixName = -1;
  };

  // A colour as the cells' match codes hold it: the real colours by their
  // value, then Universal; kNone: takes part in no match.
  static constexpr std::uint8_t kUniversal = 7;
  static constexpr std::uint8_t kNone = 8;
  static constexpr std::uint64_t kNeverRead = ~std::uint64_t{0};

  // What the analysis reads of a cell.
  struct Cell {
    // The search that last read the cell.
    std::uint32_t seen = 0;
    // The count of ended lives when the cell was last read (none yet: never
    // read), and its slot's content stamp then.
    std::uint64_t readAt = kNeverRead;
    std::uint64_t contentsAt = 0;
    // The code of the current content's colour when it extends a line or a
    // square (an active slot, a content neither destroyed nor falling);
    // kNone otherwise.
    std::uint8_t code = kNone;
    // Per search: the slot still exists (with the neighbours it was built
    // with), is active, holds a block.
    bool live = false;
    bool active = false;
    bool hasBlock = false;
    // The square's two straight cells are the line neighbours on those sides.
    bool squareOnNear[4] = {false, false, false, false};
    bool squaresOnNear = false;
    // The cell's chip and block in `pieces_`. A trial swap trades the chips
    // of two cells.
    int chip = -1;
    int block = -1;
    // Neighbours on the straight sides Right, Top, Left, Bottom; -1: none.
    int near[4] = {-1, -1, -1, -1};
    // For each straight side, the three cells of the square on it (the side,
    // the diagonal after it, the next side); -1: no slot there.
    int square[4][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    // The cell the active-slot table holds at this position; -1: none.
    int activeAt = -1;
  };

  // What a tap group's walk reads of a cell, apart and small: the walk
  // tries the four sides of every cell it takes, and turns most of them away
  // on these bytes alone.
  struct TapCell {
    // The cell's `near`, with the last entry of `taps_` for no slot.
    int near[4] = {-1, -1, -1, -1};
    // The search that last read the cell: the slot and the codes below are
    // of that read.
    std::uint32_t read = 0;
    Slot* slot = nullptr;
    // The last group that took the cell in. A cell may join several groups
    // through a universal neighbour, but starts none once a group of this
    // search holds it (the ids of a search's groups follow those before).
    std::uint32_t group = 0;
    // The code of the current content's colour as a tap group reads it (of
    // any coloured content, whatever its state; kNone without a colour)
    // when the cell starts a group (kNone too without a slot); when a group
    // reaches it, the code in `joinCodes_`.
    std::uint8_t startCode = kNone;
    // Per tap search: the sides, as bits in the order of `near`, whose
    // neighbour a group holding the cell takes in by colour.
    std::uint8_t sides = 0;
  };

  // The slot of a cell, and what it held at build time, to notice a change.
  struct Home {
    host::Ref<Slot> slot;
    // Per search: the slot, while it exists.
    Slot* live = nullptr;
    Kestav::GameCore::int2 position;
    // The version of its neighbour table.
    std::uint64_t nearVersion = 0;
  };

  // A match found by the analysis, before it becomes a Solution.
  struct Match {
    int cell = -1;
    ItemColor color = ItemColor::Unknown;
    bool horizontal = false;
    bool vertical = false;
    bool square = false;
    std::vector<ISlotContent*> contents;
  };

  using Entries = std::vector<std::pair<Kestav::GameCore::int2, host::Ref<Slot>>>;

  // Runs a search on a copy that is up to date, again on a rebuilt one when
  // a slot's neighbours turned out to have changed meanwhile.
  template <class Search>
  bool Run(const Settings& settings, Search&& search);
  void Begin(const Settings& settings);
  bool StillMatches() const;
  static bool SameNeighbours(const Slot& slot, const Home& home);
  void Rebuild();
  int Add(Slot* slot);
  // The cell, read afresh when this search has not seen it yet.
  Cell& Touch(int index) {
    Cell& cell = cells_[static_cast<size_t>(index)];
    if (cell.seen != search_) Refresh(cell, static_cast<size_t>(index));
    return cell;
  }
  void Refresh(Cell& cell, size_t index);
  void ReadCell(Cell& cell, size_t index);
  void Read(Piece& piece, ISlotContent* now);
  // Read of the content the piece holds, while its life stands.
  void ReadKept(Piece& piece);
  // What follows from a piece's content and flags.
  void ReadColour(Piece& piece);
  // Read of a content the piece did not hold.
  void ReadNew(Piece& piece, ISlotContent* now, host::LifeToken token);
  // The flags a content announces through its state version.
  static void ReadFlags(Piece& piece);
  Piece& Current(const Cell& cell) { return pieces_[static_cast<size_t>(cell.hasBlock ? cell.block : cell.chip)]; }
  Piece& ChipOf(const Cell& cell) { return pieces_[static_cast<size_t>(cell.chip)]; }
  void Recode(Cell& cell);
  // The code the cell would hold with the piece as its current content.
  static std::uint8_t CodeIn(const Cell& cell, const Piece& piece);
  // The code of a colour as the cells hold it.
  static std::uint8_t ColorCode(ItemColor color);
  // The two cells' chips change places (the trial swap; again to undo it).
  void Trade(Cell& a, Cell& b);
  // The codes that match colour c, as bits.
  static unsigned MatchMask(ItemColor c);
  static bool Touchable(const Piece& piece);
  bool Mixes(const Piece& a, const Piece& b) const;
  // The id of a name among the mix table's names; -1 when not there.
  int MixNameAt(const std::string& name) const;
  // The name's id, which it is given when new.
  int MixNameId(const std::string& name);
  // The cell takes part in a match whose colour matches the codes of `mask`.
  bool Joins(int index, unsigned mask) {
    return index >= 0 && ((mask >> Touch(index).code) & 1u) != 0;
  }

  // A trial swap before it is made: the two cells and the codes they would hold.
  struct Traded {
    int a;
    std::uint8_t codeA;
    int b;
    std::uint8_t codeB;
  };
  enum class Verdict { No, Yes, Unknown };
  // Whether Analyse would find a match at the cell with `own` in it once the
  // swap is made; Unknown where only the analysis itself can tell.
  Verdict MatchAfterTrade(const Cell& cell, const Piece& own, const Traded& traded);
  // With `out`, the match is written there; without, only whether there is one.
  bool Analyse(int index, Match* out);
  bool Around(int index, ISlotContent* own, ItemColor c, Match* out);
  // Writes the match into a Solution made for it.
  void Fill(Solution& solution, const Match& match) const;
  // Each returns whether it found something; with `out` it lists everything.
  bool SearchTaps(bool isInteractivesOnly, std::vector<Move>* out);
  bool SearchSwaps(bool isInteractivesOnly, std::vector<Move>* out);
  bool AnySwap();
  // The swap of the cell with its neighbour on the side (0 Right, 1 Top).
  bool TrySwap(int a, size_t side, bool isInteractivesOnly, std::vector<Move>* out);
  bool SearchSolutions(std::vector<Solution>* out);
  bool SearchClickables(bool isInteractivesOnly, std::vector<std::vector<Slot*>>& out);
  void SearchGroups(std::vector<std::vector<Slot*>>& out);
  // The codes a tap group of the colour code takes in, as bits.
  static unsigned TapMask(std::uint8_t code) {
    return code < kUniversal ? (1u << code) | (1u << kUniversal) : code == kUniversal ? (1u << kNone) - 1 : 0u;
  }

  Settings settings_;
  std::uint32_t search_ = 0;
  // Lives ended so far, as this search began.
  std::uint64_t ended_ = 0;
  bool stale_ = false;
  std::vector<Cell> cells_;
  std::vector<Home> homes_;
  // Two per cell: its chip, then its block.
  std::vector<Piece> pieces_;
  std::unordered_map<Slot*, int> index_;
  // The active-slot table's entries as cells, in its order; -1 for an entry
  // without a slot.
  std::vector<int> activeOrder_;
  // The slot tables the cells were built from, and slots asked about that
  // neither holds.
  Entries all_;
  Entries allActive_;
  std::vector<host::Ref<Slot>> extra_;
  // The bomb-mix table by name ids, for this search: the names are the
  // templates' own (no object dies and no name changes during a search).
  std::vector<const std::string*> mixNames_;
  std::vector<std::pair<int, int>> mixRows_;
  // Scratch of the analysis, kept to spare allocations.
  std::vector<ISlotContent*> lines_;
  Match atA_;
  Match atB_;
  Match candidate_;
  size_t lastMoves_ = 0;
  // One per cell, beside `cells_`, and the last for no slot.
  std::vector<TapCell> taps_;
  // Per cell (and the last for no slot), the code of its colour as a tap
  // group that reaches it reads it: as `startCode`, kNone too when the slot
  // is not active.
  std::vector<std::uint8_t> joinCodes_;
  // The tap groups' ids so far, and the walk's stack of cells with the
  // sides each has still to try.
  struct Step {
    int at;
    unsigned sides;
  };
  std::uint32_t groups_ = 0;
  std::vector<Step> walk_;
  std::vector<Slot*> group_;
};
