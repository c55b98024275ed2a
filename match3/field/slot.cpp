/*
 * Holds what lies on a board slot, links the slot to its neighbours and lets its chip fall.
 * InitializeAll runs once the slots are in the all map and sets up links, falling targets, the
 * active area and the chip physics in that order. GravityReaction checks that the chip may move,
 * asks FallingSlot for a target and hands the chip over with the target's SetChip. Refused falls
 * are kept with the state they were given for, so RefusesAgain can repeat the answer cheaply; a
 * change to a slot's content therefore has to go through NoteContentChanged.
 */
#include "match3/field/slot.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/utils.h"
#include "host/core/random.h"
#include "host/core/ref.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "match3/field/big_object.h"
#include "match3/field/chip_physic.h"
#include "match3/field/content_animator.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/score_effect.h"
#include "match3/session/session_info.h"
#include "match3/ui/set_sprite_color.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

Slot::SlotMap Slot::all;
Slot::SlotMap Slot::allActive;
// An empty list means that no slot is interactive, while an unset one means that all are. The
// board starts locked until InitializeAll resets this.
std::optional<std::vector<int2>> Slot::interactive = std::vector<int2>{};

// The key alone marks Bottom as a side to fall to; CulculateFallingSlot fills in the slot later
// and adds no sides of its own.
Slot::Slot() { falling.emplace(Side::Bottom, host::Ref<Slot>()); }

void Slot::Initialize() {
  ILiveContent::Initialize();
  // The touch target (a box of one slot_offset square) belongs to the input
  // layer, which sizes it when the field places the slot.
}

std::vector<std::string> Slot::GetAnimationNames() { return {"Highlight", "Unlight"}; }

// The side has to be in nearSlot already, so this is for use after InitializeAll has linked the
// slot; HasSlot works by position without links.
Slot* Slot::Item(Side side) const { return nearSlot.at(side).get(); }

void Slot::SetChip(IChip* value) {
  NoteContentChanged();
  if (IChip* current = chip()) current->SetSlot(nullptr);
  if (value == nullptr) {
    _chip.reset();
    return;
  }
  _chip = host::Ref<IChip>(value);
  value->transform().SetParent(&transform(), true);
  if (Slot* former = value->slot(); former != nullptr && former != this) former->SetChip(nullptr);
  // Has to come last: clearing the former slot calls SetSlot(nullptr) on this same chip and would
  // wipe the new link.
  value->SetSlot(this);
}

// A block hides the chip under it, so presses and repaints go to the block alone.
ISlotContent* Slot::GetCurrentContent() const {
  if (IBlock* b = block()) return b;
  return chip();
}

const std::type_info* Slot::GetCurrentType() const {
  ISlotContent* content = GetCurrentContent();
  return content != nullptr ? &typeid(*content) : nullptr;
}

std::vector<ISlotContent*> Slot::Content() const {
  std::vector<ISlotContent*> result;
  if (IBlock* b = block()) result.push_back(b);
  if (IChip* c = chip()) result.push_back(c);
  for (const auto& m : modifiers)
    if (ISlotModifier* modifier = m.get()) result.push_back(modifier);
  return result;
}

ItemColor Slot::color() const {
  if (IBlock* b = block()) {
    // A block without a colour gives Unknown, even with a coloured chip under it.
    IColored* c = b->colored();
    return c != nullptr ? c->color() : ItemColor::Unknown;
  }
  if (IChip* chipHere = chip())
    if (IColored* c = chipHere->colored()) return c->color();
  return ItemColor::Unknown;
}

bool Slot::CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  return GetModifier(condition) != nullptr;
}

ISlotModifier* Slot::GetModifier(const std::function<bool(ISlotModifier*)>& condition) const {
  // Ended modifiers are passed over, so a condition may dereference its argument without a null
  // check.
  for (const auto& m : modifiers)
    if (ISlotModifier* modifier = m.get(); modifier != nullptr && condition(modifier)) return modifier;
  return nullptr;
}

Slot* Slot::HasSlot(const int2& position) {
  auto it = all.find(position);
  return it == all.end() ? nullptr : it->second.get();
}

bool Slot::IsInteractive(const Slot& slot) {
  if (!interactive) return true;
  return std::find(interactive->begin(), interactive->end(), slot.position) != interactive->end();
}

// Only records the reference; unlike SetChip it changes neither the item's parent nor its slot,
// and does not release a chip that was here before.
void Slot::AttachContent(ISlotContent* item) {
  NoteContentChanged();
  if (auto* c = dynamic_cast<IChip*>(item)) {
    _chip = host::Ref<IChip>(c);
  } else if (auto* b = dynamic_cast<IBlock*>(item)) {
    block_ = host::Ref<IBlock>(b);
  } else if (auto* m = dynamic_cast<ISlotModifier*>(item)) {
    bool present = std::any_of(modifiers.begin(), modifiers.end(),
                               [m](const host::Ref<ISlotModifier>& r) { return r.get() == m; });
    if (!present) modifiers.emplace_back(m);
  }
}

void Slot::DetachContent(ISlotContent* item) {
  if (item == nullptr) return;
  NoteContentChanged();
  if (auto* c = dynamic_cast<IChip*>(item)) {
    // Compared first, so that a late detach of a chip already replaced does not remove its
    // successor.
    if (chip() == c) _chip.reset();
  } else if (auto* b = dynamic_cast<IBlock*>(item)) {
    if (block() == b) block_.reset();
  } else if (auto* m = dynamic_cast<ISlotModifier*>(item)) {
    std::erase_if(modifiers, [m](const host::Ref<ISlotModifier>& r) { return r.get() == m; });
  }
}

void Slot::OnPress() {
  if (isPressed) return;
  isPressed = true;
  if (ISlotContent* content = GetCurrentContent()) content->OnPress();
}

void Slot::OnUnpress() {
  if (!isPressed) return;
  isPressed = false;
  if (ISlotContent* content = GetCurrentContent()) content->OnUnpress();
}

void Slot::Highlight() {
  ItemColor c = color();
  if (ItemColorUtils::IsPhysicalColor(c) && highlight) SetSpriteColor::SetColorBelow(*highlight, c);
  ContentAnimator::PlayOn(gameObject(), "Highlight");
}

void Slot::Unlight() { ContentAnimator::PlayOn(gameObject(), "Unlight"); }

void Slot::Repaint(ItemColor value) {
  if (!ItemColorUtils::IsColored(value)) return;
  // A block without a colour shields the chip under it.
  ISlotContent::Repaint(GetCurrentContent(), value);
}

int Slot::Hit(const HitContext* context) {
  if (!isActiveSlot) return 0;
  // Releases a held press before the hit, while the content that may vanish through it is still
  // there to be told. A block then takes the hit alone; without one, the rewards of modifiers and
  // chip add up.
  OnUnpress();
  if (IBlock* b = block()) return b->Hit(context);
  int reward = 0;
  // A copy: a hit may detach modifiers from the list.
  std::vector<host::Ref<ISlotModifier>> hitModifiers = modifiers;
  for (const auto& m : hitModifiers)
    if (ISlotModifier* modifier = m.get()) reward += modifier->Hit(context);
  if (IChip* c = chip()) reward += c->Hit(context);
  return reward;
}

int Slot::HitAndScore(const HitContext* context) {
  int reward = Hit(context);
  ScoreEffect::ShowScore(transform().position(), reward, color(), 1.0f);
  if (SessionInfo* session = SessionInfo::current()) session->AddScorePoint(reward);
  return reward;
}

// Works once per slot: a second run over the same slots finds the sides already linked and throws.
void Slot::InitializeAll() {
  ForgetRefusals();
  for (auto& [position, ref] : all) {
    Slot* s = ref.get();
    if (s == nullptr) continue;
    // A side without a neighbour gets an empty reference too, so that Item finds a key for it and
    // returns null. Side::Null is added for the same reason.
    for (Side side : Kestav::GameCore::Utils::allSides) {
      if (!s->nearSlot.emplace(side, host::Ref<Slot>(HasSlot(position + side))))
        throw Kestav::GameCore::ArgumentError(kDuplicateKey);
    }
    if (!s->nearSlot.emplace(Side::Null, host::Ref<Slot>()))
      throw Kestav::GameCore::ArgumentError(kDuplicateKey);
  }
  for (auto& [position, ref] : all)
    if (Slot* s = ref.get()) s->CulculateFallingSlot();
  CalculateActiveSlots();
  if (SessionInfo* session = SessionInfo::current(); session != nullptr && session->chipPhysic != nullptr)
    session->chipPhysic->Initialize();
  // Unset from here on, so IsInteractive accepts every slot.
  interactive.reset();
}

void Slot::CulculateFallingSlot() {
  ForgetRefusals();
  std::vector<Side> sides;
  for (const auto& [side, target] : falling) sides.push_back(side);
  for (Side side : sides) {
    // Emptied first, so a side with no neighbour, such as Bottom in the lowest row, keeps its key
    // but leads nowhere.
    falling[side].reset();
    if (HasSlot(position + side) != nullptr && Item(side) != nullptr)
      falling[side] = host::Ref<Slot>(HasSlot(position + side));
  }
}

void Slot::CalculateActiveSlots() {
  SessionInfo* session = SessionInfo::current();
  SlotMap active;
  for (const auto& [position, ref] : all) {
    // Without a running level the whole board is in play.
    if (session == nullptr || session->activeArea.IsItInclude(position)) active.emplace(position, ref);
  }
  allActive = std::move(active);
  // Cleared over the whole board, not just the new area, so that slots which have left the area
  // stop taking hits.
  for (const auto& [position, ref] : all)
    if (Slot* s = ref.get()) s->isActiveSlot = false;
  for (const auto& [position, ref] : allActive)
    if (Slot* s = ref.get()) s->isActiveSlot = true;
}

bool Slot::GravityReaction() {
  bool result = false;
  for (;;) {
    if (!gravity) break;
    SessionInfo* session = SessionInfo::current();
    if (session == nullptr || !session->isPlaying) break;
    LevelRule* rule = session->rule.get();
    if (rule == nullptr || rule->GetMode() != PlayingMode::Gravity) break;
    IChip* c = chip();
    if (c == nullptr || block() != nullptr) break;
    if (!ISlotContent::gravityLockers.empty()) break;
    // A chip at its slot's centre stands exactly there: its world position
    // is the slot's own (the common case, asked of every resting chip each
    // frame the board falls).
    const host::Transform& own = c->transform();
    const host::Vector3& local = own.localPosition();
    const float offset = Project::SlotOffset();
    // For a centred chip both deltas are 0, so the distance check below could only stop it with a
    // negative offset; that case is left to the full check.
    const bool centred = own.parent() == &transform() && local.x == 0.0f && local.y == 0.0f && local.z == 0.0f &&
                         offset >= 0.0f;
    if (!centred) {
      const host::Vector3 delta = own.position() - transform().position();
      // A chip more than one slot away on either axis has to catch up before it falls on: with an
      // offset of 0.7, a delta of 0.8 waits and 0.7 passes.
      if (std::abs(delta.x) > offset || std::abs(delta.y) > offset) break;
    }
    if (falling.empty()) break;
    if (session->chipPhysic == nullptr) break;
    Slot* target = FallingSlot(*session->chipPhysic);
    if (target == nullptr) break;
    c->toLand = true;
    // The target's SetChip also clears the chip's former slot. Once that has emptied this one, the
    // next pass ends at the chip check with result already true.
    target->SetChip(c);
    result = true;
  }
  return result;
}

void Slot::NoteContentChanged() {
  const std::uint64_t at = ++changeClock_;
  changedAt_ = at;
  // The neighbours are stamped as well, because their own chips may now have somewhere to go.
  // Looking them up by position works even before nearSlot is filled.
  for (Side side : Kestav::GameCore::Utils::allSides)
    if (Slot* s = HasSlot(position + side)) s->changedAt_ = at;
}

bool Slot::RefusesAgain(const SessionInfo& session) {
  // GravityReaction's own conditions up to its question, in its order, all
  // plain reads: a false answer has changed nothing.
  if (!refusalKept_ || !gravity) return false;
  IChip* c = chip();
  if (c == nullptr || block() != nullptr || !ISlotContent::gravityLockers.empty()) return false;
  const host::Transform& own = c->transform();
  const host::Vector3& local = own.localPosition();
  if (own.parent() != &transform() || local.x != 0.0f || local.y != 0.0f || local.z != 0.0f) return false;
  if (!(Project::SlotOffset() >= 0.0f) || falling.empty()) return false;
  IChipPhysic* physic = session.chipPhysic.get();
  if (physic == nullptr) return false;
  const int frame = host::Time::FrameCount();
  // A refusal lives on only while it is asked for without a gap: after a question in frame 10 it
  // may be repeated in 10 or 11, but in 12 the physics has to be asked anew.
  if (frame != askedFrame_ && frame != askedFrame_ + 1) return false;
  askedFrame_ = frame;
  return KeptRefusal(*physic);
}

bool Slot::KeptRefusal(const IChipPhysic& physic) const {
  // A refusal holds while the physics, the chip, the change stamp, the epoch and the count of
  // ended objects are all the same; one difference means asking again.
  const Refusal now{&physic, chip(), changedAt_, refusalEpoch_, host::detail::LifeTable::Ended()};
  if (!refusalKept_ || !(refused_ == now)) return false;
  // Moves the random generator on as far as the real question did, so later draws come out the
  // same whether or not the answer was kept. This is a side effect despite the const.
  host::Random::Skip(refusalDraws_);
  return true;
}

Slot* Slot::FallingSlot(IChipPhysic& physic) {
  const int frame = host::Time::FrameCount();
  if (frame != askedFrame_ && frame != askedFrame_ + 1) ForgetRefusals();
  askedFrame_ = frame;
  if (KeptRefusal(physic)) return nullptr;
  // Taken before the question, so a content change made while it is being answered leaves the
  // stored state out of date and the refusal unused.
  const Refusal now{&physic, chip(), changedAt_, refusalEpoch_, host::detail::LifeTable::Ended()};
  const std::uint64_t before = host::Random::Draws();
  Slot* target = physic.GetFallingSlot(this);
  refused_ = now;
  // Only a refusal is kept, and only from physics that decides by the neighbourhood; a found
  // target is acted on at once and has nothing to repeat.
  refusalKept_ = target == nullptr && physic.RefusesByNeighbourhood();
  refusalDraws_ = host::Random::Draws() - before;
  return target;
}

void Slot::Serialize(pugi::xml_node xml) {
  xml.append_attribute("position").set_value(position.ToString().c_str());
  for (ISlotContent* content : Content()) {
    // Big objects are left out of the slot's node; other content becomes a child element named
    // after its game object, in the order block, chip, modifiers.
    if (dynamic_cast<IBigObject*>(content) != nullptr) continue;
    pugi::xml_node child = xml.append_child(content->gameObject().name().c_str());
    content->Serialize(child);
  }
}
