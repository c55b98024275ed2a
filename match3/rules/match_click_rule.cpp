/*
 * Resolves a tap: a plain chip clears its connected group, which may leave a bomb, and a tapped
 * bomb goes off or mixes with a partner. Control starts Match, which picks MatchGroup or TapBomb;
 * both move the board to Matching. The matching flag ties them to SessionModes, which stays in
 * that mode until the flag is down and the gravity lockers are gone. The box test, the search for
 * a straight match and the colour choice are free functions, shared with the chain rule.
 */
#include "match3/rules/match_click_rule.h"

#include <algorithm>
#include <climits>

#include "core/easing_functions.h"
#include "core/utils.h"
#include "core/wait_with_delay.h"
#include "host/core/time.h"
#include "match3/field/field_assistant.h"
#include "match3/field/hit_context.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/control_assistant.h"
#include "match3/session/score_effect.h"
#include "match3/session/score_feedback.h"
#include "match3/session/session_info.h"
#include "match3/ui/sprite_helper.h"
#include "title/zqk_service.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

// The colour of the slot's current content; nothing when it has none.
std::optional<ItemColor> ContentColor(Slot* slot) {
  // The slot, its content and the content's colour may each be missing; all three cases end in
  // nullopt, which Matcher treats as no match.
  ISlotContent* content = slot != nullptr ? slot->GetCurrentContent() : nullptr;
  IColored* colored = content != nullptr ? content->colored() : nullptr;
  if (colored == nullptr) return std::nullopt;
  return colored->color();
}

// A side without an entry and an entry whose slot is gone both give null.
Slot* Neighbour(Slot* slot, Side side) {
  auto it = slot->nearSlot.find(side);
  return it != slot->nearSlot.end() ? it->second.get() : nullptr;
}

SessionInfo* Session() { return SessionInfo::current(); }

}  // namespace

// Tests the number of cells, then the bounding box, then its direction. Cells inside the box need
// not be filled, so an L shape fits as well as a full block.
bool CombinationBoxFits(const std::vector<int2>& cells, int minCount, int minVCount, int minHCount, bool vert,
                        bool inCells) {
  if (cells.empty() || static_cast<int>(cells.size()) < minCount) return false;
  int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
  for (const int2& c : cells) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  // With inCells, three cells at x 0, 1 and 2 have width 3; without it they have width 2, the
  // distance between the outer cells. The minimums of a table must be written for the measure its
  // caller uses.
  const int extra = inCells ? 1 : 0;
  const int height = top - bottom + extra;
  const int width = right - left + extra;
  if (height < minVCount || width < minHCount) return false;
  // Direction matters only when the minimums differ. A square box counts as upright, because width
  // equal to height passes with vert and fails without it.
  if (minVCount != minHCount) return vert ? width <= height : width > height;
  return true;
}

// Takes references because it is called after frames have passed; slots that are gone or empty are
// left out of the result.
std::vector<ISlotContent*> CurrentContents(const std::vector<host::Ref<Slot>>& slots) {
  std::vector<ISlotContent*> contents;
  for (const host::Ref<Slot>& ref : slots)
    if (Slot* slot = ref.get())
      if (ISlotContent* content = slot->GetCurrentContent()) contents.push_back(content);
  return contents;
}

bool MatchClickRule::Combination::IsSuitable(const std::vector<ISlotContent*>& contents) const {
  std::vector<int2> cells;
  for (ISlotContent* content : contents)
    if (Slot* slot = content != nullptr ? content->slot() : nullptr) cells.push_back(slot->position);
  // A content without a slot rejects the whole list instead of shrinking it, so the box is not
  // measured on part of a group.
  if (cells.size() < contents.size()) return false;
  return CombinationBoxFits(cells, minCount, minVCount, minHCount, vert, false);
}

// The first fitting row wins, so the table's order is its priority. The pointer leads into
// combinations and holds only while that table is unchanged.
const MatchClickRule::Combination* MatchClickRule::FindCombination(
    const std::vector<ISlotContent*>& contents) const {
  for (const Combination& row : combinations)
    if (row.IsSuitable(contents)) return &row;
  return nullptr;
}

// ---- Groups and moves --------------------------------------------------------

std::vector<Slot*>& MatchClickRule::Matcher(std::vector<Slot*>& all, Slot* first) {
  // A depth-first walk that adds to the caller's list, which also serves as the record of visited
  // slots and ends the recursion. Each neighbour is compared with the slot it was reached from,
  // not with the tapped one.
  const std::optional<ItemColor> color = ContentColor(first);
  // A first slot without a colour adds nothing, so the caller sees an empty group.
  if (!color) return all;
  all.push_back(first);
  for (const auto& [side, ref] : first->nearSlot) {
    Slot* near = ref.get();
    // Corner neighbours are in nearSlot too and must be skipped, since a tapped group is joined by
    // sides alone.
    if (!Utils::IsStraight(side) || near == nullptr || !near->isActiveSlot) continue;
    if (std::find(all.begin(), all.end(), near) != all.end()) continue;
    const std::optional<ItemColor> nearColor = ContentColor(near);
    if (nearColor && ItemColorUtils::IsMatchWith(*nearColor, *color)) Matcher(all, near);
  }
  return all;
}

std::vector<std::vector<Slot*>> MatchClickRule::FindMoves(bool isInteractivesOnly) {
  return board_.FindTapMoves(isInteractivesOnly);
}

// Stops at the first matching pair, so it answers whether a move exists but not which one.
bool AnyStraightMatch() {
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || !ItemColorUtils::IsMatchableColor(slot->color())) continue;
    for (Side side : Utils::straightSides) {
      Slot* near = Neighbour(slot, side);
      if (near != nullptr && ItemColorUtils::IsMatchWith(slot->color(), near->color())) return true;
    }
  }
  return false;
}

bool MatchClickRule::IsThereAnyMoves() {
  if (AnyStraightMatch()) return true;
  // A single bomb on the field is a move by itself, because tapping it needs no matching
  // neighbour.
  return !ISlotContent::GetAll<ISlotContent>([](ISlotContent* c) { return dynamic_cast<IBomb*>(c) != nullptr; })
              .empty();
}

std::optional<std::vector<ItemColor>> TapColorGeneration(const std::vector<ItemColor>& colors,
                                                         const LevelRule::Nears& nears,
                                                         LevelRule::GenerationType type) {
  using GenerationType = LevelRule::GenerationType;
  switch (type) {
    case GenerationType::AllUnkonwn: {
      std::vector<ItemColor> result;
      for (ItemColor c : colors) {
        // Keeps the colours that match no straight neighbour. With red, green and blue allowed and
        // red on the left, the result is green and blue; corner neighbours do not count. The list
        // comes back empty when every colour is touched.
        const bool touched = std::any_of(Utils::straightSides.begin(), Utils::straightSides.end(), [&](Side side) {
          auto it = nears.find(side);
          return it != nears.end() && ItemColorUtils::IsMatchWith(it->second, c);
        });
        if (!touched) result.push_back(c);
      }
      return result;
    }
    case GenerationType::EvenSlots:
    case GenerationType::OddSlots: {
      // One colour is drawn from those allowed; the neighbours matter only when none is allowed.
      if (!colors.empty()) return std::vector<ItemColor>{Utils::GetRandom(colors)};
      std::vector<ItemColor> around;
      // Each colour is listed once, so one found on three sides weighs no more in the draw than
      // one found on a single side.
      for (const auto& [side, color] : nears)
        if (std::find(around.begin(), around.end(), color) == around.end()) around.push_back(color);
      if (around.empty()) return std::vector<ItemColor>{};
      return std::vector<ItemColor>{Utils::GetRandom(around)};
    }
    case GenerationType::EvenFinal:
      // Ends in nullopt, which is a different answer from the empty list that the cases above can
      // return.
      break;
  }
  return std::nullopt;
}

std::optional<std::vector<ItemColor>> MatchClickRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                      const Nears& nears, GenerationType type) {
  return TapColorGeneration(colors, nears, type);
}

// ---- Previews ----------------------------------------------------------------

void MatchClickRule::ShowHelper(ISlotContent* content, const std::shared_ptr<host::Texture2D>& texture) {
  if (content == nullptr) return;
  for (SpriteHelper* helper : content->GetComponentsInChildren<SpriteHelper>(true)) helper->SetTeture(texture);
}

// Looks up the same table that MatchGroup uses, so the preview shows the row a group meets as it
// stands now. Groups without a row get no picture.
void MatchClickRule::ShowHelpers() {
  for (const std::vector<Slot*>& move : FindMoves(false)) {
    std::vector<ISlotContent*> contents;
    for (Slot* slot : move)
      if (ISlotContent* content = slot->GetCurrentContent()) contents.push_back(content);
    const Combination* row = FindCombination(contents);
    if (row == nullptr) continue;
    for (ISlotContent* content : contents) ShowHelper(content, row->helper);
  }
}

void MatchClickRule::HideHelpers() {
  // Clears every content on the field, not just the groups shown, because groups may have changed
  // since the previews were set.
  for (ISlotContent* content : ISlotContent::GetAll<ISlotContent>()) ShowHelper(content, nullptr);
}

// ---- Input and modes ---------------------------------------------------------

void MatchClickRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  (void)isPress;
  // Only the beginning of a touch acts, so holding or dragging the finger starts no second match.
  if (!isBegan || IsOverUI) return;
  hit = host::Ref<Slot>(ControlAssistant::SlotAt(point));
  if (Slot* slot = hit.get()) StartRoutine(Match(slot));
}

host::Routine MatchClickRule::SessionModes(PlayingMode playingMode) {
  switch (playingMode) {
    case PlayingMode::Wait:
      ShowHelpers();
      break;
    case PlayingMode::Matching: {
      HideHelpers();
      auto settled = [this] { return !matching && ISlotContent::gravityLockers.empty(); };
      // Nothing is under way, so the mode passes straight to Reaction without going through
      // Gravity.
      if (settled()) {
        co_yield PlayingMode::Reaction;
        co_return;
      }
      Kestav::GameCore::WaitWithDelay quiet(settled, 0.1f);
      co_await quiet;
      co_yield PlayingMode::Gravity;
      break;
    }
    // The frame of waiting comes before the feedback. The flag is cleared afterwards, so one mix
    // plays its sound once even if Gravity is entered again.
    case PlayingMode::Gravity:
      co_yield nullptr;
      if (mixTrick) Feedback::Play("Mix");
      mixTrick = false;
      break;
    default:
      break;
  }
}

// ---- Resolution of a tap -----------------------------------------------------

host::Routine MatchClickRule::Match(Slot* slot) {
  // Taps outside the Wait mode are dropped, not queued, so a second tap during a match has no
  // effect.
  if (GetMode() != PlayingMode::Wait || slot == nullptr || !Slot::IsInteractive(*slot)) co_return;
  if (dynamic_cast<IBomb*>(slot->GetCurrentContent()) == nullptr) {
    co_await MatchGroup(slot);
  } else {
    co_await TapBomb(slot);
  }
}

namespace {

// A chip of the group on its way into the centre.
struct Flyer {
  // The references turn empty when a hit destroys the chip or removes the slot, and the flight
  // then passes over it.
  host::Ref<IChip> chip;
  host::Ref<Slot> slot;
  host::Vector3 from;
  // Read before the hits; the first flyer's colour becomes the colour of the new bomb.
  ItemColor color = ItemColor::Unknown;
};

// Whatever ends the tap's routine ends the tap for the Matching mode.
struct MatchingGuard {
  bool& matching;
  // Runs on a normal end, on an early co_return and when the suspended routine is destroyed, so
  // SessionModes is not left waiting for a tap that is over.
  ~MatchingGuard() { matching = false; }
};

}  // namespace

host::Routine MatchClickRule::MatchGroup(Slot* tapped) {
  std::vector<Slot*> found;
  Matcher(found, tapped);
  // A lone chip returns before the mode, the flag or the moves are touched, so such a tap costs
  // nothing.
  if (found.size() < 2) co_return;
  SessionInfo* session = Session();
  if (session == nullptr) co_return;
  const host::Ref<Slot> tappedRef(tapped);
  // Taken now because the hits below may leave the slot without its chip.
  const ItemColor tappedColor = tapped->color();
  std::vector<host::Ref<Slot>> group;
  for (Slot* s : found) group.emplace_back(s);

  // Set before the mode changes: SessionModes reads it on entering Matching and would otherwise go
  // on to Reaction.
  matching = true;
  MatchingGuard guard{matching};
  SetMode(PlayingMode::Matching);
  HitContext context(found, HitReason::Matching);
  matchDate += 1;

  // The chips are taken before the hits: a chip that is gone at once would
  // otherwise leave no trace of where the group gathers.
  std::vector<Flyer> flyers;
  bool tappedFlies = false;
  for (Slot* s : found) {
    ISlotContent* content = s->GetCurrentContent();
    auto* chip = dynamic_cast<IChip*>(content);
    // Bombs in the group are still hit below, but they do not fly to the centre and cannot be
    // chosen as it.
    if (chip == nullptr || dynamic_cast<IBomb*>(content) != nullptr) continue;
    if (s == tapped) tappedFlies = true;
    IColored* colored = chip->colored();
    flyers.push_back({host::Ref<IChip>(chip), host::Ref<Slot>(s), s->transform().position(),
                      colored != nullptr ? colored->color() : ItemColor::Unknown});
  }
  int points = 0;
  // The points are added up and shown as one number over the tapped slot.
  for (Slot* s : found) points += s->Hit(&context);
  ScoreEffect::ShowScore(tapped->transform().position(), points, tappedColor, 1.0f);

  host::Ref<Slot> centre = tappedRef;
  // When the tapped slot holds nothing that can fly, the group gathers at the slot of one of its
  // flyers.
  if (!tappedFlies && !flyers.empty()) centre = Utils::GetRandom(flyers).slot;
  if (centre.get() == nullptr) co_return;
  const host::Vector3 target = centre->transform().position();
  // The force grows with the group: five flyers give -100. Its sign is the opposite of the one
  // used where the chain rule's bomb lands.
  IChip::Explode(target, 3.0f, -20.0f * static_cast<float>(flyers.size()));

  float t = 0.0f;
  // The flight takes about a seventh of a second. At 60 frames a second t grows by about 0.117, so
  // the last position drawn is at 0.93, and the chips are set exactly on the target after the
  // loop.
  while (t <= 1.0f) {
    for (const Flyer& flyer : flyers)
      if (IChip* chip = flyer.chip.get()) chip->transform().SetPosition(host::Vector3::Lerp(flyer.from, target, t));
    t += 7.0f * host::Time::DeltaTime();
    co_yield nullptr;
  }

  if (!flyers.empty()) {
    // The row is chosen after the flight from what the group's slots hold now, so a slot that has
    // emptied no longer counts towards it.
    if (const Combination* row = FindCombination(CurrentContents(group)); row != nullptr && centre.get() != nullptr)
      if (IChip* bomb = row->bomb.get()) FieldAssistant::Add(bomb, centre.get(), flyers[0].color);
    for (const Flyer& flyer : flyers)
      if (IChip* chip = flyer.chip.get()) chip->transform().SetPosition(target);
  }
  // Looked up again, because the session seen at the start may have ended during the flight.
  if (SessionInfo* s = Session()) s->BurnMove();
}

host::Routine MatchClickRule::TapBomb(Slot* tapped) {
  SessionInfo* session = Session();
  if (session == nullptr) co_return;
  if (Qv::ZQKService::xIsTestLogOn) Qv::ZQKService::xTestBomb(tapped->GetCurrentContent());
  auto* bomb = dynamic_cast<IChip*>(tapped->GetCurrentContent());
  const BombMixPartner found = FindBombMixPartner(bombMixes, tapped, bomb);
  // Without a partner or a row for the pair, the bomb is simply hit, and the move is spent before
  // its effects begin.
  if (found.partner.get() == nullptr || !found.row) {
    session->BurnMove();
    HitContext context(HitReason::Matching);
    tapped->HitAndScore(&context);
    // The hit may already have moved the board to another mode, which must not be overwritten.
    if (GetMode() == PlayingMode::Wait) SetMode(PlayingMode::Matching);
    co_return;
  }

  // Raised before the mode changes, as in MatchGroup, and held through the slide and the mix.
  matching = true;
  MatchingGuard guard{matching};
  SetMode(PlayingMode::Matching);
  session->BurnMove();
  // Read later by SessionModes, which plays the Mix feedback when the board reaches Gravity.
  mixTrick = true;
  // Both bombs are held as references, since either may be destroyed during the frames of the
  // slide.
  const host::Ref<IChip> first(bomb);
  const host::Ref<IChip> second = found.partner;
  const host::Vector3 from = second->transform().position();
  const host::Vector3 to = tapped->transform().position();
  constexpr float kSlide = 0.2f;
  // The partner slides onto the tapped bomb in 0.2 seconds; after 0.1 the eased value is 0.5,
  // which is halfway.
  for (float progress = 0.0f; progress < kSlide; progress += host::Time::DeltaTime()) {
    IChip* sliding = second.get();
    if (sliding == nullptr) break;
    const float t = Kestav::GameCore::EasingFunctions::easeInOutQuad(progress / kSlide);
    sliding->transform().SetPosition(host::Vector3::Lerp(from, to, t));
    co_yield nullptr;
  }
  matchDate += 1;
  // The routine lives as long as the mix object, which keeps matching set and so holds
  // SessionModes in Matching until the mix is gone.
  const host::Ref<IChipMix> mix = PlayBombMix(*found.row, second.get(), first.get());
  while (mix.get() != nullptr) co_yield nullptr;
}
