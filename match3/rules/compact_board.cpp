#include "match3/rules/compact_board.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/utils.h"

using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

// A handle's bytes are exactly the target and the token of its life.
static_assert(std::has_unique_object_representations_v<host::Ref<Slot>>);

// An entry's bytes are its position and its handle, with no padding
// between: two tables hold the same entries when their bytes agree.
using Entry = std::pair<Kestav::GameCore::int2, host::Ref<Slot>>;
static_assert(std::has_unique_object_representations_v<Kestav::GameCore::int2>);
static_assert(sizeof(Entry) == sizeof(Kestav::GameCore::int2) + sizeof(host::Ref<Slot>) &&
              offsetof(Entry, second) == sizeof(Kestav::GameCore::int2));

// Asked before every search, so the whole table is compared at once.
bool SameEntries(const std::vector<Entry>& kept, const Slot::SlotMap& table) {
  if (kept.size() != table.size()) return false;
  if (kept.empty()) return true;
  return std::memcmp(kept.data(), std::to_address(table.begin()), kept.size() * sizeof(Entry)) == 0;
}

}  // namespace

// ---- Keeping the copy ------------------------------------------------------------

void CompactBoard::Begin(const Settings& settings) {
  settings_ = settings;
  stale_ = false;
  ended_ = host::detail::LifeTable::Ended();
  if (++search_ == 0) {
    for (Cell& cell : cells_) cell.seen = 0;
    for (TapCell& tap : taps_) tap.read = 0;
    search_ = 1;
  }
  mixNames_.clear();
  mixRows_.clear();
  if (settings.bombMixes != nullptr) {
    for (const BombMix& row : *settings.bombMixes) {
      const int first = MixNameId(row.firstName());
      mixRows_.emplace_back(first, MixNameId(row.secondName()));
    }
  }
  if (!StillMatches()) Rebuild();
}

int CompactBoard::MixNameAt(const std::string& name) const {
  for (size_t i = 0; i < mixNames_.size(); ++i)
    if (*mixNames_[i] == name) return static_cast<int>(i);
  return -1;
}

int CompactBoard::MixNameId(const std::string& name) {
  const int at = MixNameAt(name);
  if (at >= 0) return at;
  mixNames_.push_back(&name);
  return static_cast<int>(mixNames_.size()) - 1;
}

bool CompactBoard::StillMatches() const {
  return SameEntries(all_, Slot::all) && SameEntries(allActive_, Slot::allActive);
}

bool CompactBoard::SameNeighbours(const Slot& slot, const Home& home) {
  return slot.position == home.position && slot.nearSlot.version() == home.nearVersion;
}

int CompactBoard::Add(Slot* slot) {
  if (slot == nullptr) return -1;
  auto [it, added] = index_.emplace(slot, static_cast<int>(cells_.size()));
  if (!added) return it->second;
  Cell cell;
  cell.chip = static_cast<int>(pieces_.size());
  cell.block = cell.chip + 1;
  cells_.push_back(cell);
  pieces_.resize(pieces_.size() + 2);
  Home home;
  home.slot = host::Ref<Slot>(slot);
  home.position = slot->position;
  homes_.push_back(home);
  return it->second;
}

void CompactBoard::Rebuild() {
  stale_ = false;
  cells_.clear();
  taps_.clear();
  joinCodes_.clear();
  homes_.clear();
  pieces_.clear();
  index_.clear();
  activeOrder_.clear();
  all_.assign(Slot::all.begin(), Slot::all.end());
  allActive_.assign(Slot::allActive.begin(), Slot::allActive.end());
  std::erase_if(extra_, [](const host::Ref<Slot>& ref) { return ref.get() == nullptr; });

  for (const auto& [position, ref] : Slot::allActive) activeOrder_.push_back(Add(ref.get()));
  for (const auto& [position, ref] : Slot::all) Add(ref.get());
  for (const auto& ref : extra_) Add(ref.get());
  // Cells join as they are reached; a line may walk to a slot that neither
  // table holds.
  for (size_t i = 0; i < cells_.size(); ++i) {
    Slot* slot = homes_[i].slot.get();
    homes_[i].nearVersion = slot->nearSlot.version();
    for (size_t j = 0; j < 4; ++j) {
      const Side side = Utils::straightSides[j];
      auto it = slot->nearSlot.find(side);
      if (it != slot->nearSlot.end()) {
        const int near = Add(it->second.get());
        cells_[i].near[j] = near;
      }
      for (int step = 0; step < 3; ++step) {
        const int corner = Add(Slot::HasSlot(slot->position + Utils::RotateSide(side, step)));
        cells_[i].square[j][step] = corner;
      }
    }
    Cell& cell = cells_[i];
    cell.squaresOnNear = true;
    for (size_t j = 0; j < 4; ++j) {
      cell.squareOnNear[j] = cell.square[j][0] == cell.near[j] && cell.square[j][2] == cell.near[(j + 1) % 4];
      cell.squaresOnNear = cell.squaresOnNear && cell.squareOnNear[j];
    }
    auto active = Slot::allActive.find(slot->position);
    const int activeAt = active != Slot::allActive.end() ? Add(active->second.get()) : -1;
    cells_[i].activeAt = activeAt;
  }
  // One more, after the cells: what a side without a slot reaches, which
  // joins no group.
  const int none = static_cast<int>(cells_.size());
  taps_.resize(cells_.size() + 1);
  joinCodes_.assign(cells_.size() + 1, kNone);
  for (size_t i = 0; i < cells_.size(); ++i)
    for (size_t j = 0; j < 4; ++j) taps_[i].near[j] = cells_[i].near[j] >= 0 ? cells_[i].near[j] : none;
}

// Read for every cell of every search: kept in the callers' loops.
[[gnu::always_inline]] inline void CompactBoard::Read(Piece& piece, ISlotContent* now) {
  if (now == nullptr) {
    // A place without content is read as the empty piece once.
    if (piece.content != nullptr) piece = Piece{};
    return;
  }
  const host::LifeToken token = now->lifeToken();
  if (now != piece.content || token.slot != piece.token.slot || token.generation != piece.token.generation) {
    ReadNew(piece, now, token);
  } else if (now->stateVersion() != piece.version) {
    ReadFlags(piece);
  }
  ReadColour(piece);
}

// While no life has ended, the content is the one read last time, with the
// same life: only its state version and colour may have moved.
[[gnu::always_inline]] inline void CompactBoard::ReadKept(Piece& piece) {
  if (piece.content == nullptr) return;
  if (piece.content->stateVersion() != piece.version) ReadFlags(piece);
  ReadColour(piece);
}

[[gnu::always_inline]] inline void CompactBoard::ReadColour(Piece& piece) {
  // The call first: the fields below are written once it has returned.
  const ItemColor color = piece.colored != nullptr ? piece.colored->color() : ItemColor::Uncolored;
  piece.color = color;
  piece.colorCode = ColorCode(color);
  piece.joins = !piece.destroying && !piece.falling && piece.colored != nullptr;
  piece.mixName = -1;
  if (!mixNames_.empty() && piece.chip != nullptr) piece.mixName = MixNameAt(piece.chip->gameObject().name());
}

[[gnu::always_inline]] inline void CompactBoard::ReadCell(Cell& cell, size_t index) {
  // Everything this writes is laid hold of first: a byte written may be any
  // object to the compiler, which would then read the tables' places again.
  const std::uint32_t search = search_;
  const std::uint64_t ended = ended_;
  Home& home = homes_[index];
  Piece& chip = pieces_[static_cast<size_t>(cell.chip)];
  Piece& block = pieces_[static_cast<size_t>(cell.block)];
  TapCell& tap = taps_[index];
  std::uint8_t& joinCode = joinCodes_[index];
  // While no life has ended since the cell was last read, its slot and its
  // contents are the objects read then, alive or gone.
  const bool lives = cell.readAt == ended;
  Slot* slot = lives ? home.live : home.slot.get();
  if (slot != nullptr && !SameNeighbours(*slot, home)) {
    // Read as no slot for the rest of this search, which is then run again
    // on a rebuilt copy.
    stale_ = true;
    slot = nullptr;
  }
  home.live = slot;
  // A slot holds other contents only after its content stamp moved.
  const std::uint64_t contentsAt = slot != nullptr ? slot->contentChangedAt() : 0;
  bool hasBlock = cell.hasBlock;
  if (lives && contentsAt == cell.contentsAt) {
    ReadKept(chip);
    // Still no block where there was none: its piece is not even looked at.
    if (hasBlock) ReadKept(block);
  } else {
    Read(chip, slot != nullptr ? slot->chip() : nullptr);
    Read(block, slot != nullptr ? slot->block() : nullptr);
    hasBlock = block.content != nullptr;
  }
  const bool active = slot != nullptr && slot->isActiveSlot;
  const Piece& current = hasBlock ? block : chip;
  const std::uint8_t code = current.colorCode;
  cell.seen = search;
  cell.readAt = ended;
  cell.contentsAt = contentsAt;
  cell.live = slot != nullptr;
  cell.active = active;
  cell.hasBlock = hasBlock;
  cell.code = active && current.joins ? code : kNone;
  tap.read = search;
  tap.slot = slot;
  tap.startCode = slot != nullptr ? code : kNone;
  joinCode = active ? code : kNone;
}

void CompactBoard::Refresh(Cell& cell, size_t index) { ReadCell(cell, index); }

void CompactBoard::Recode(Cell& cell) { cell.code = CodeIn(cell, Current(cell)); }

std::uint8_t CompactBoard::CodeIn(const Cell& cell, const Piece& piece) {
  return cell.active && piece.joins ? piece.colorCode : kNone;
}

std::uint8_t CompactBoard::ColorCode(ItemColor color) {
  if (ItemColorUtils::IsPhysicalColor(color)) return static_cast<std::uint8_t>(color);
  if (ItemColorUtils::IsUniversalColor(color)) return kUniversal;
  return kNone;
}

unsigned CompactBoard::MatchMask(ItemColor c) {
  if (ItemColorUtils::IsUniversalColor(c)) return (1u << (kUniversal + 1)) - 1;
  if (ItemColorUtils::IsPhysicalColor(c)) return (1u << static_cast<unsigned>(c)) | (1u << kUniversal);
  return 0;
}

void CompactBoard::ReadNew(Piece& piece, ISlotContent* now, host::LifeToken token) {
  piece.content = now;
  piece.token = token;
  piece.chip = host::ComponentCast<IChip>(now);
  piece.colored = now->colored();
  piece.clickable = host::ComponentCast<IClickableChip>(now);
  ReadFlags(piece);
}

void CompactBoard::ReadFlags(Piece& piece) {
  piece.version = piece.content->stateVersion();
  piece.destroying = piece.content->destroying();
  piece.falling = piece.chip != nullptr && piece.chip->falling;
}

// A chip the player may touch now (anything else never stands in the way).
bool CompactBoard::Touchable(const Piece& piece) {
  if (piece.chip == nullptr) return true;
  Slot* slot = piece.chip->slot();
  return slot != nullptr && Slot::IsInteractive(*slot) && !piece.destroying && !piece.falling;
}

bool CompactBoard::Mixes(const Piece& a, const Piece& b) const {
  if (a.mixName < 0 || b.mixName < 0) return false;
  return std::any_of(mixRows_.begin(), mixRows_.end(), [&](const std::pair<int, int>& row) {
    return (row.first == a.mixName && row.second == b.mixName) || (row.first == b.mixName && row.second == a.mixName);
  });
}

// ---- Match analysis ----------------------------------------------------------------

bool CompactBoard::Analyse(int index, Match* out) {
  Cell& cell = Touch(index);
  if (!cell.live) return false;
  Piece& own = Current(cell);
  if (own.chip == nullptr || own.destroying || own.colored == nullptr) return false;
  if (own.color != ItemColor::Universal) return Around(index, own.content, own.color, out);
  if (!settings_.universalByNeighbours) return false;

  bool found = false;
  for (int near : cell.near) {
    if (near < 0) continue;
    Cell& neighbour = Touch(near);
    if (!neighbour.live) continue;
    const Piece& other = Current(neighbour);
    if (other.chip == nullptr || other.destroying || other.colored == nullptr || other.color == ItemColor::Universal)
      continue;
    // The neighbour's walk must be able to pass through the universal chip.
    const bool falling = own.falling;
    const bool joins = own.joins;
    own.falling = false;
    own.joins = true;
    Recode(cell);
    const bool hit = Around(near, other.content, other.color, out != nullptr ? &candidate_ : nullptr);
    own.falling = falling;
    own.joins = joins;
    Recode(cell);
    if (!hit) continue;
    if (out == nullptr) return true;
    if (!found || candidate_.contents.size() > out->contents.size()) {
      std::swap(*out, candidate_);
      found = true;
    }
  }
  return found;
}

bool CompactBoard::Around(int index, ISlotContent* own, ItemColor c, Match* out) {
  // Lines, outward on each straight side in the order Right, Top, Left, Bottom.
  const unsigned mask = MatchMask(c);
  if (mask == 0) return false;
  // Most trial swaps make nothing: every line, and every square that leans
  // on the line neighbours, needs a straight neighbour that joins.
  const Cell& cell = cells_[static_cast<size_t>(index)];
  if ((!settings_.squares || cell.squaresOnNear) && !Joins(cell.near[0], mask) && !Joins(cell.near[1], mask) &&
      !Joins(cell.near[2], mask) && !Joins(cell.near[3], mask))
    return false;
  lines_.clear();
  size_t end[4];
  for (size_t j = 0; j < 4; ++j) {
    for (int n = cells_[static_cast<size_t>(index)].near[j]; n >= 0; n = cells_[static_cast<size_t>(n)].near[j]) {
      if (!Joins(n, mask)) break;
      lines_.push_back(Current(cells_[static_cast<size_t>(n)]).content);
    }
    end[j] = lines_.size();
  }
  const size_t length[4] = {end[0], end[1] - end[0], end[2] - end[1], end[3] - end[2]};
  const size_t h = length[0] + length[2];
  const size_t v = length[1] + length[3];
  // Squares: the side, the diagonal after it and the next straight side.
  // Where those sides are the line neighbours, the walks above have already
  // told whether they join.
  const size_t squaresFrom = lines_.size();
  if (settings_.squares) {
    for (size_t j = 0; j < 4; ++j) {
      const int* corners = cell.square[j];
      const bool sides = cell.squareOnNear[j] ? length[j] > 0 && length[(j + 1) % 4] > 0
                                              : Joins(corners[0], mask) && Joins(corners[2], mask);
      if (!sides || !Joins(corners[1], mask)) continue;
      for (int step = 0; step < 3; ++step)
        lines_.push_back(Current(cells_[static_cast<size_t>(corners[step])]).content);
    }
  }
  const bool square = lines_.size() > squaresFrom;
  if (h < 2 && v < 2 && !square) return false;
  if (out == nullptr) return true;

  out->cell = index;
  out->color = c;
  out->horizontal = h >= 2;
  out->vertical = v >= 2;
  out->square = square;
  std::vector<ISlotContent*>& contents = out->contents;
  contents.clear();
  contents.push_back(own);
  auto addOnce = [this, &contents](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      if (std::find(contents.begin(), contents.end(), lines_[k]) == contents.end()) contents.push_back(lines_[k]);
  };
  if (out->horizontal) {
    addOnce(0, end[0]);
    addOnce(end[1], end[2]);
  }
  if (out->vertical) {
    addOnce(end[0], end[1]);
    addOnce(end[2], end[3]);
  }
  addOnce(squaresFrom, lines_.size());
  return true;
}

// Follows Analyse and Around step by step, with the two traded cells' codes
// put in place of their own.
CompactBoard::Verdict CompactBoard::MatchAfterTrade(const Cell& cell, const Piece& own, const Traded& traded) {
  if (own.chip == nullptr || own.destroying || own.colored == nullptr) return Verdict::No;
  // A universal chip may match through its neighbours' matches: the analysis judges it.
  if (own.color == ItemColor::Universal) return Verdict::Unknown;
  const unsigned mask = MatchMask(own.color);
  if (mask == 0) return Verdict::No;
  if (settings_.squares && !cell.squaresOnNear) return Verdict::Unknown;
  auto joins = [&](int index) {
    if (index < 0) return false;
    const std::uint8_t code =
        index == traded.a ? traded.codeA : index == traded.b ? traded.codeB : Touch(index).code;
    return ((mask >> code) & 1u) != 0;
  };
  bool near[4];
  for (size_t j = 0; j < 4; ++j) near[j] = joins(cell.near[j]);
  // The cell after the neighbour on the side, where a line's walk goes next.
  auto twoOut = [&](size_t j) { return joins(cells_[static_cast<size_t>(cell.near[j])].near[j]); };
  if ((near[0] && (near[2] || twoOut(0))) || (near[2] && twoOut(2))) return Verdict::Yes;
  if ((near[1] && (near[3] || twoOut(1))) || (near[3] && twoOut(3))) return Verdict::Yes;
  if (settings_.squares)
    for (size_t j = 0; j < 4; ++j)
      if (near[j] && near[(j + 1) % 4] && joins(cell.square[j][1])) return Verdict::Yes;
  return Verdict::No;
}

void CompactBoard::Fill(Solution& solution, const Match& match) const {
  solution.horizontal = match.horizontal;
  solution.vertical = match.vertical;
  solution.square = match.square;
  solution.contents.reserve(match.contents.size());
  for (ISlotContent* content : match.contents) solution.contents.emplace_back(content);
  solution.count = solution.potential = static_cast<int>(match.contents.size());
  const Kestav::GameCore::int2& position = homes_[static_cast<size_t>(match.cell)].position;
  solution.x = position.x;
  solution.y = position.y;
  solution.color = match.color;
}

// ---- Searches ----------------------------------------------------------------------

void CompactBoard::Trade(Cell& a, Cell& b) {
  std::swap(a.chip, b.chip);
  Recode(a);
  Recode(b);
}

bool CompactBoard::SearchTaps(bool isInteractivesOnly, std::vector<Move>* out) {
  for (int a : activeOrder_) {
    if (a < 0) continue;
    Cell& cell = Touch(a);
    if (!cell.live) continue;
    const Piece& current = Current(cell);
    if (current.clickable == nullptr || !current.clickable->IsClickable()) continue;
    if (isInteractivesOnly && !Touchable(current)) continue;
    if (out == nullptr) return true;
    Move move;
    const Home& home = homes_[static_cast<size_t>(a)];
    move.from = move.to = home.position;
    move.solution.count = 1;
    move.solution.potential = move.potencial = current.clickable->GetPotential();
    move.solution.color = current.colored != nullptr ? current.color : ItemColor::Universal;
    move.solution.contents.emplace_back(ChipOf(cell).content);
    move.solution.x = home.position.x;
    move.solution.y = home.position.y;
    move.solution.bombSlot = host::Ref<Slot>(home.live);
    out->push_back(std::move(move));
  }
  return out != nullptr && !out->empty();
}

bool CompactBoard::SearchSwaps(bool isInteractivesOnly, std::vector<Move>* out) {
  // Each pair of neighbours once: towards the right, then towards the top.
  bool found = false;
  for (size_t side : {size_t{0}, size_t{1}})
    for (int a : activeOrder_)
      if (a >= 0 && TrySwap(a, side, isInteractivesOnly, out)) {
        if (out == nullptr) return true;
        found = true;
      }
  return found;
}

bool CompactBoard::AnySwap() {
  // The order makes no difference to a yes or no; both sides of a cell
  // together keep the cells read close to each other.
  for (int a : activeOrder_)
    if (a >= 0 && (TrySwap(a, 0, false, nullptr) || TrySwap(a, 1, false, nullptr))) return true;
  return false;
}

bool CompactBoard::TrySwap(int a, size_t side, bool isInteractivesOnly, std::vector<Move>* out) {
  Cell& cellA = Touch(a);
  if (!cellA.live) return false;
  const int b = cellA.near[side];
  if (b < 0) return false;
  Cell& cellB = Touch(b);
  if (!cellB.live || !cellB.active) return false;
  const Piece& currentA = Current(cellA);
  const Piece& currentB = Current(cellB);
  if (isInteractivesOnly && (!Touchable(currentA) || !Touchable(currentB))) return false;
  IChip* chipA = currentA.chip;
  IChip* chipB = currentB.chip;
  if (settings_.oneChipsSwaps) {
    if ((chipA == nullptr && chipB == nullptr) || cellA.hasBlock || cellB.hasBlock)
      return false;
  } else if (chipA == nullptr || chipB == nullptr) {
    return false;
  }
  if (chipA != nullptr && chipB != nullptr) {
    if (Mixes(currentA, currentB)) {
      if (out == nullptr) return true;
      Move move;
      move.from = homes_[static_cast<size_t>(a)].position;
      move.to = homes_[static_cast<size_t>(b)].position;
      move.potencial = 1000;
      move.solution.contents = {host::Ref<ISlotContent>(chipA), host::Ref<ISlotContent>(chipB)};
      out->push_back(std::move(move));
      return true;
    }
    // Trading two chips of one colour changes nothing.
    if (currentA.colored != nullptr && currentB.colored != nullptr && currentA.color == currentB.color) return false;
  }

  // Most swaps make nothing, and where the two cells trade their own chips
  // the codes around them tell so without the trade.
  if (chipA != nullptr && chipB != nullptr && !cellA.hasBlock && !cellB.hasBlock && cellA.activeAt == a &&
      cellB.activeAt == b) {
    const Traded traded{a, CodeIn(cellA, currentB), b, CodeIn(cellB, currentA)};
    const Verdict atA = MatchAfterTrade(cellA, currentB, traded);
    if (atA == Verdict::Yes) {
      if (out == nullptr) return true;
    } else {
      const Verdict atB = MatchAfterTrade(cellB, currentA, traded);
      if (atA == Verdict::No && atB == Verdict::No) return false;
      if (atB == Verdict::Yes && out == nullptr) return true;
    }
    // A move, or one only the analysis can judge: the trade below decides.
  }

  // The trial swap trades the chips of the active slots at the two
  // positions, as the model's swap does.
  Cell* tradedA = nullptr;
  Cell* tradedB = nullptr;
  if (cellA.activeAt >= 0 && cellB.activeAt >= 0) {
    Cell& from = Touch(cellA.activeAt);
    Cell& to = Touch(cellB.activeAt);
    if (from.live && to.live &&
        (settings_.oneChipsSwaps || (ChipOf(from).content != nullptr && ChipOf(to).content != nullptr))) {
      tradedA = &from;
      tradedB = &to;
      Trade(from, to);
    }
  }
  const bool atA = Analyse(a, out != nullptr ? &atA_ : nullptr);
  // The any-move test needs no second match once it has one.
  const bool atB = out == nullptr && atA ? false : Analyse(b, out != nullptr ? &atB_ : nullptr);
  if (tradedA != nullptr) Trade(*tradedA, *tradedB);
  if (!atA && !atB) return false;
  if (out == nullptr) return true;
  Move& move = out->emplace_back();
  move.from = homes_[static_cast<size_t>(a)].position;
  move.to = homes_[static_cast<size_t>(b)].position;
  if (atA) move.potencial += static_cast<int>(atA_.contents.size());
  if (atB) move.potencial += static_cast<int>(atB_.contents.size());
  if (atA && atB)
    Fill(move.solution, atA_.contents.size() > atB_.contents.size() ? atA_ : atB_);
  else
    Fill(move.solution, atA ? atA_ : atB_);
  return true;
}

bool CompactBoard::SearchSolutions(std::vector<Solution>* out) {
  for (int a : activeOrder_) {
    if (a < 0) continue;
    if (!Analyse(a, out != nullptr ? &atA_ : nullptr)) continue;
    if (out == nullptr) return true;
    Fill(out->emplace_back(), atA_);
  }
  return out != nullptr && !out->empty();
}

template <class Search>
bool CompactBoard::Run(const Settings& settings, Search&& search) {
  Begin(settings);
  bool found = search();
  if (stale_) {
    Rebuild();
    found = search();
  }
  return found;
}

std::vector<Move> CompactBoard::FindMoves(const Settings& settings, bool isInteractivesOnly) {
  std::vector<Move> moves;
  // A board offers about as many moves as it did last time.
  moves.reserve(lastMoves_);
  Run(settings, [&] {
    moves.clear();
    SearchTaps(isInteractivesOnly, &moves);
    return SearchSwaps(isInteractivesOnly, &moves);
  });
  lastMoves_ = moves.size();
  return moves;
}

// Which comes first makes no difference to a yes or no, and a swap settles
// most boards before the taps would have been looked at.
bool CompactBoard::AnyMove(const Settings& settings) {
  return Run(settings, [&] { return AnySwap() || SearchTaps(false, nullptr); });
}

std::vector<Solution> CompactBoard::FindSolutions(const Settings& settings) {
  std::vector<Solution> solutions;
  Run(settings, [&] {
    solutions.clear();
    return SearchSolutions(&solutions);
  });
  return solutions;
}

bool CompactBoard::AnySolution(const Settings& settings) {
  return Run(settings, [&] { return SearchSolutions(nullptr); });
}

std::optional<Solution> CompactBoard::MatchAnaliz(const Settings& settings, Slot* slot) {
  if (slot == nullptr) return std::nullopt;
  bool found = false;
  Run(settings, [&] {
    auto it = index_.find(slot);
    if (it == index_.end() || homes_[static_cast<size_t>(it->second)].slot.get() != slot) {
      // A slot neither table holds joins the copy.
      extra_.emplace_back(slot);
      Rebuild();
      it = index_.find(slot);
    }
    return found = Analyse(it->second, &atA_);
  });
  if (!found) return std::nullopt;
  Solution solution;
  Fill(solution, atA_);
  return solution;
}

// ---- Tap moves ---------------------------------------------------------------------

bool CompactBoard::SearchClickables(bool isInteractivesOnly, std::vector<std::vector<Slot*>>& out) {
  for (int a : activeOrder_) {
    if (a < 0) continue;
    // Every active cell is read here, the first time in this search: the
    // read is kept in the loop.
    Cell& cell = cells_[static_cast<size_t>(a)];
    if (cell.seen != search_) ReadCell(cell, static_cast<size_t>(a));
    if (!cell.live) continue;
    const Piece& current = Current(cell);
    if (current.clickable == nullptr || !current.clickable->IsClickable()) continue;
    Slot* slot = homes_[static_cast<size_t>(a)].live;
    if (isInteractivesOnly &&
        (!Slot::IsInteractive(*slot) || (current.chip != nullptr && (current.destroying || current.falling))))
      continue;
    out.push_back({slot});
  }
  return !out.empty();
}

void CompactBoard::SearchGroups(std::vector<std::vector<Slot*>>& out) {
  // Each group of this search takes a new id; the ids start again from the
  // bottom before they could run out.
  if (groups_ > ~std::uint32_t{0} - static_cast<std::uint32_t>(cells_.size()) - 1) {
    for (TapCell& tap : taps_) tap.group = 0;
    groups_ = 0;
  }
  const std::uint32_t firstGroup = groups_ + 1;
  // A cell is on the walk, and in the group, at most once per group.
  walk_.resize(cells_.size());
  group_.resize(cells_.size());
  TapCell* const taps = taps_.data();
  Slot** const group = group_.data();
  Step* const walk = walk_.data();
  const size_t count = cells_.size();
  // Every cell is read before the walks, which then read only these bytes:
  // the cells of the active order are read already, the others (slots
  // outside it, which a group never takes) only tell whether they join.
  for (size_t i = 0; i < count; ++i)
    if (taps[i].read != search_) Refresh(cells_[i], i);
  // The sides on which a cell's colour takes its neighbour in. A cell
  // without such a side starts no group of two or more (it may still join
  // one, as a neighbour's side).
  const std::uint8_t* const codes = joinCodes_.data();
  for (size_t i = 0; i < count; ++i) {
    TapCell& tap = taps[i];
    const unsigned mask = TapMask(tap.startCode);
    const int* const near = tap.near;
    tap.sides = static_cast<std::uint8_t>(((mask >> codes[near[0]]) & 1u) | ((mask >> codes[near[1]]) & 1u) << 1 |
                                          ((mask >> codes[near[2]]) & 1u) << 2 | ((mask >> codes[near[3]]) & 1u) << 3);
  }
  for (int root : activeOrder_) {
    if (root < 0) continue;
    TapCell& first = taps[root];
    // A cell alone, or one a group of this search has taken already.
    if (first.sides == 0 || first.group >= firstGroup) continue;
    const std::uint32_t id = ++groups_;
    // The walk of the recursive search it stands for: a cell joins when it
    // is reached, then tries its sides in turn (Right, Top, Left, Bottom:
    // the bits from the lowest) against its own colour.
    first.group = id;
    size_t size = 0;
    group[size++] = first.slot;
    size_t depth = 0;
    walk[depth++] = {root, first.sides};
    while (depth > 0) {
      Step& top = walk[depth - 1];
      const TapCell& from = taps[top.at];
      unsigned sides = top.sides;
      int joined = -1;
      while (sides != 0) {
        const int near = from.near[std::countr_zero(sides)];
        sides &= sides - 1;
        if (taps[near].group != id) {
          joined = near;
          break;
        }
      }
      top.sides = sides;
      if (joined < 0) {
        --depth;
        continue;
      }
      TapCell& next = taps[joined];
      next.group = id;
      group[size++] = next.slot;
      walk[depth++] = {joined, next.sides};
    }
    if (size > 1) out.emplace_back(group, group + size);
  }
}

std::vector<std::vector<Slot*>> CompactBoard::FindTapMoves(bool isInteractivesOnly) {
  std::vector<std::vector<Slot*>> moves;
  moves.reserve(lastMoves_);
  Run(Settings{}, [&] {
    moves.clear();
    if (SearchClickables(isInteractivesOnly, moves)) return true;
    SearchGroups(moves);
    return !moves.empty();
  });
  lastMoves_ = moves.size();
  return moves;
}
