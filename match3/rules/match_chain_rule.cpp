/*
 * Gathers touched slots into slot_stack, then turns the lifted stroke into hits, a spent move and
 * perhaps a bomb. Control feeds AddSlotToStack, which raises Project::onStackCountChanged after
 * each change; the handler subscribed in Initialize then brings the slots' isPressed into line
 * with the chain. The release counts and measures the pressed slots, not slot_stack, so Initialize
 * has to run before the first touch. stackColor is shared by the tint, the line and the bomb, and
 * the release resets it after the bomb's flight. The background component at the end keeps its own
 * blend state and is reached through static calls.
 */
#include "match3/rules/match_chain_rule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/render/material.h"
#include "host/render/pixel_shader.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/field/field_assistant.h"
#include "match3/field/hit_context.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_click_rule.h"
#include "match3/session/control_assistant.h"
#include "match3/session/project.h"
#include "match3/session/score_feedback.h"
#include "match3/session/session_info.h"
#include "match3/ui/object_tag.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

// Serialize and Deserialize share this attribute name; a save written under another name would
// load without its count.
constexpr const char* kLongLineTrick = "longLineTrick";
constexpr const char* kBottomDeep = "BottomDeep";

// Goes by the neighbour table alone, so a corner neighbour listed there counts as much as a side
// one. The Null entry is not a direction and is skipped.
bool Touches(Slot* a, Slot* b) {
  for (const auto& [side, ref] : a->nearSlot)
    if (side != Side::Null && ref.get() == b) return true;
  return false;
}

bool InChain(const std::vector<host::Ref<Slot>>& stack, Slot* slot) {
  return std::any_of(stack.begin(), stack.end(), [slot](const host::Ref<Slot>& s) { return s.get() == slot; });
}

}  // namespace

// Null slots are dropped before counting, so they do not help to reach minCount. The box is
// measured in whole cells: a two by two square has height 2 and width 2, and three slots in a row
// have height 1 and width 3.
bool MatchChainRule::Combination::IsSuitable(const std::vector<Slot*>& slots) const {
  std::vector<int2> cells;
  for (Slot* slot : slots)
    if (slot != nullptr) cells.push_back(slot->position);
  return CombinationBoxFits(cells, minCount, minVCount, minHCount, vert, true);
}

// May be shorter than slot_stack, because references whose slot is gone are left out. Compare
// lengths with slot_stack.size(), as the handlers here do.
std::vector<Slot*> MatchChainRule::Stack() const {
  std::vector<Slot*> slots;
  for (const host::Ref<Slot>& ref : slot_stack)
    if (Slot* slot = ref.get()) slots.push_back(slot);
  return slots;
}

void MatchChainRule::Initialize() {
  LevelRule::Initialize();
  if (Line* l = line.get()) line_renderer = host::Ref<host::MeshRenderer>(l->GetComponent<host::MeshRenderer>());
  // Both handlers capture this, so their connections are kept in members of the rule.
  stackChanged_ = Project::onStackCountChanged.Add([this] { OnStackSizeChanged(); });
  targetsReached_ = Project::onAllTargetsIsReached.Add([this] { OnAllTargetsIsReached(); });
}

bool MatchChainRule::CanIWait() const {
  const SessionInfo* session = SessionInfo::current();
  return GetMode() == PlayingMode::Wait && session != nullptr && session->isPlaying;
}

// ---- Input -------------------------------------------------------------------

void MatchChainRule::Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) {
  // The first touch falls through to the code below, so the slot that starts a chain is also added
  // to it in the same call.
  if (isBegan && !IsOverUI) {
    hit = host::Ref<Slot>(ControlAssistant::SlotAt(point));
    if (hit.get() != nullptr) StartFillingStack();
  }
  if (!filling) return;
  // Tested before IsOverUI, so a finger lifted over the interface still releases the chain.
  if (!isPress) {
    ReleaseStack();
    return;
  }
  if (IsOverUI) return;
  // A fast stroke reaches only the next cell: the point is drawn back to one
  // slot spacing from the last slot of the chain.
  if (!slot_stack.empty() && slot_stack.back().get() != nullptr) {
    const host::Vector3 last = slot_stack.back()->transform().position();
    const host::Vector2 from(last.x, last.y);
    const host::Vector2 delta(point.x - from.x, point.y - from.y);
    const float distance = delta.Magnitude();
    const float spacing = Project::SlotOffset();
    // With the last slot at x = 0, a spacing of 1 and the finger at x = 2, the point becomes x =
    // 1. One call therefore adds one slot at the most, and a long jump needs several calls to
    // catch up.
    if (distance > spacing) point = host::Vector2(from.x + delta.x / distance * spacing, from.y + delta.y / distance * spacing);
  }
  hit = host::Ref<Slot>(ControlAssistant::SlotAt(point));
  if (Slot* slot = hit.get()) AddSlotToStack(slot);
}

void MatchChainRule::StartFillingStack() {
  // Returning here leaves filling false, so Control ignores the rest of the stroke.
  if (!CanIWait()) return;
  slot_stack.clear();
  filling = true;
  stackColor = ItemColor::Unknown;
  if (Line* l = line.get()) l->Clear();
  Project::onStartFillingStack.Raise();
}

void MatchChainRule::TintBackground(std::size_t length) const {
  // Three slots with maxStackSize 7 give a power of about 0.43, and seven give 1. A maxStackSize
  // of zero or less gives the full colour instead of a division by zero.
  const float power = maxStackSize > 0 ? static_cast<float>(length) / static_cast<float>(maxStackSize) : 1.0f;
  ColoredBackground::SetTargetColor(RealColors::Get(stackColor), power);
}

void MatchChainRule::ReleaseOutsideChain() const {
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    // Only slots that are pressed get OnUnpress, so a repeated call does nothing to those already
    // put out.
    if (slot != nullptr && slot->isPressed && !InChain(slot_stack, slot)) slot->OnUnpress();
  }
}

// Called on every frame of a held stroke, mostly with the slot that is already last. That slot is
// in the chain and is not the one before the last, so it changes nothing but the redrawn line.
void MatchChainRule::AddSlotToStack(Slot* slot) {
  if (!filling || slot == nullptr || !ItemColorUtils::IsMatchableColor(slot->color()) || !Slot::IsInteractive(*slot))
    return;
  const ItemColor color = slot->color();
  if (slot_stack.empty()) {
    slot_stack.emplace_back(slot);
    stackColor = color;
    slot->OnPress();
    TintBackground(1);
    Project::onStackCountChanged.Raise();
    UpdateStackLine();
    return;
  }
  // Universal counts on either side: a universal slot joins a red chain, and a red slot joins a
  // chain that has been universal so far.
  const bool fits = color == stackColor || ItemColorUtils::IsUniversalColor(color) ||
                    ItemColorUtils::IsUniversalColor(stackColor);
  Slot* last = slot_stack.back().get();
  if (fits && !InChain(slot_stack, slot)) {
    // Only the last slot is tested for contact, so a chain cannot branch from its middle.
    if (last != nullptr && Touches(last, slot)) {
      slot_stack.emplace_back(slot);
      const bool open = ItemColorUtils::IsUnknown(stackColor) || ItemColorUtils::IsUniversalColor(stackColor);
      // A universal chain of maxStackSize has lit every coloured slot. Once it takes a real colour
      // those lights go out first, and the event below then lights the new colour alone.
      if (open && color != stackColor) {
        stackColor = color;
        ReleaseOutsideChain();
      }
      slot->OnPress();
      Project::onStackCountChanged.Raise();
      TintBackground(slot_stack.size());
    }
  } else if (slot_stack.size() >= 2 && slot_stack[slot_stack.size() - 2].get() == slot) {
    // Taken off before the event is raised: OnStackSizeChanged then finds the slot outside the
    // chain and puts it out, as long as the chain is shorter than maxStackSize.
    slot_stack.pop_back();
    // The colour is worked out afresh, since the removed slot may have been the one that gave it.
    // Universal followed by red becomes universal again when red goes; with another red left it
    // stays red.
    stackColor = ItemColor::Universal;
    for (Slot* s : Stack())
      if (!ItemColorUtils::IsUniversalColor(s->color())) {
        stackColor = s->color();
        break;
      }
    Project::onStackCountChanged.Raise();
    TintBackground(slot_stack.size());
  }
  if (host::MeshRenderer* renderer = line_renderer.get())
    renderer->material()->SetColor("_TintColor", RealColors::Get(stackColor));
  UpdateStackLine();
}

namespace {

// The line's texel times its colour times the tint.
class TintedShade final : public host::PixelShade {
 public:
  // The sampler and tint are fixed when the shade is built; Shade only reads them.
  TintedShade(const host::Texture2D* main, const host::Color& tint) : main_(host::TextureSampler::Of(main)), tint_(tint) {}
  host::PixelRgba Shade(const host::PixelInput& in) const override {
    const host::PixelRgba t = main_.Sample(in.u, in.v);
    return {t.r * in.color.r * tint_.r, t.g * in.color.g * tint_.g, t.b * in.color.b * tint_.b,
            t.a * in.color.a * tint_.a};
  }

 private:
  host::TextureSampler main_;
  host::Color tint_;
};

}  // namespace

// Registers the shader on the first call and finds it by name afterwards, so callers need no
// set-up step.
const host::Shader& MatchChainRule::LineShader() {
  if (const host::Shader* known = host::Shader::Find(kLineShaderName)) return *known;
  return host::Shader::Register(
      std::string(kLineShaderName), host::BlendMode::Alpha, host::ShadeMode::MainTexture,
      [](const host::MaterialProperties& p, const host::Texture2D* main) -> std::unique_ptr<const host::PixelShade> {
        // White multiplies by one, so a material without the tint keeps the line's own colours.
        return std::make_unique<const TintedShade>(main, p.Find<host::Color>("_TintColor").value_or(host::Color::White()));
      });
}

void MatchChainRule::UpdateStackLine() {
  Line* l = line.get();
  if (l == nullptr) return;
  // Rebuilt from nothing each time, so the line also shortens when the chain does, both on a step
  // back and during the release.
  l->Clear();
  for (Slot* slot : Stack()) {
    const host::Vector3 p = slot->transform().position();
    l->AddPoint(host::Vector2(p.x, p.y));
  }
  if (host::MeshRenderer* renderer = line_renderer.get())
    renderer->material()->SetTextureScale("_MainTex", host::Vector2(1.0f, 1.0f));
}

void MatchChainRule::OnStackSizeChanged() {
  // Below the limit only the chain stays lit, which also puts out the rest of the colour when a
  // step back leaves seven for six.
  if (static_cast<int>(slot_stack.size()) < maxStackSize) {
    ReleaseOutsideChain();
    return;
  }
  // A chain of universal slots alone has no colour to pick by, so it lights every coloured slot.
  const bool universal = ItemColorUtils::IsUniversalColor(stackColor);
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr || InChain(slot_stack, slot)) continue;
    if (universal ? ItemColorUtils::IsColored(slot->color()) : slot->color() == stackColor) slot->OnPress();
  }
}

// ---- Release -----------------------------------------------------------------

void MatchChainRule::ReleaseStack() {
  // Raised before the routine starts, because the routine empties slot_stack.
  Project::onReleaseStack.Raise(Stack());
  StartRoutine(ReleaseStackRoutine());
}

host::Routine MatchChainRule::ReleaseStackRoutine() {
  // Cleared first, so Control takes no more slots into a chain that is being released.
  filling = false;
  lastStackSize = static_cast<int>(slot_stack.size());
  // A chain of one is cancelled: the lights, line and tint are cleared, no move is spent and the
  // mode stays as it was.
  if (slot_stack.size() < 2) {
    for (const auto& [position, ref] : Slot::allActive)
      if (Slot* slot = ref.get(); slot != nullptr && slot->isPressed) slot->OnUnpress();
    slot_stack.clear();
    UpdateStackLine();
    ColoredBackground::SetEmpty();
    co_return;
  }
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr || session->GetMovesCount() <= 0) co_return;
  session->BurnMove();
  SetMode(PlayingMode::Matching);

  // Collected before any hit. For a super match this holds the whole colour, so the table is
  // matched against more than the drawn chain.
  std::vector<Slot*> pressed;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* slot = ref.get(); slot != nullptr && slot->isPressed) pressed.push_back(slot);
  const Combination* row = nullptr;
  // The first fitting row wins, so a demanding row must stand before a looser one that would also
  // accept its chains.
  for (const Combination& c : combinations)
    if (c.IsSuitable(pressed)) {
      row = &c;
      break;
    }

  if (static_cast<int>(pressed.size()) < maxStackSize) {
    // Built while the chain is still whole, because the loop below empties slot_stack from its
    // end.
    const HitContext context(Stack(), HitReason::Matching);
    while (!slot_stack.empty()) {
      TintBackground(slot_stack.size());
      // The slot is taken off before its hit, so the line and the next tint show what is left: six
      // slots fade through 6/7, 5/7 and so on down to 1/7.
      const host::Ref<Slot> last = slot_stack.back();
      slot_stack.pop_back();
      if (Slot* slot = last.get()) slot->HitAndScore(&context);
      UpdateStackLine();
      co_await host::WaitSeconds{0.05f};
    }
    longLineTrick = 0;
  } else {
    Project::onSuperMatch.Raise();
    const HitContext context(pressed, HitReason::Matching);
    // Held as references, since a hit may remove a slot whose turn is still to come.
    std::vector<host::Ref<Slot>> targets(pressed.begin(), pressed.end());
    for (const host::Ref<Slot>& ref : targets)
      if (Slot* slot = ref.get()) slot->HitAndScore(&context);
    longLineTrick += 1;
  }

  matchDate += 1;
  slot_stack.clear();
  UpdateStackLine();
  if (row != nullptr && bombEmittionEffect.get() != nullptr) {
    // EmitBomb keeps a reference to its row while suspended. A copy in this routine's frame stays
    // valid until the awaited flight ends, whatever happens to the table.
    const Combination chosen = *row;
    co_await EmitBomb(chosen);
  }
  // Left until now because EmitBomb reads stackColor when it starts.
  stackColor = ItemColor::Unknown;
  ColoredBackground::SetEmpty();
}

host::Routine MatchChainRule::EmitBomb(const Combination& row) {
  // Only coloured, destroyable chips outside blocks qualify. Bombs are left out, so an existing
  // bomb is not replaced by the new one.
  std::vector<IChip*> candidates = ISlotContent::GetAll<IChip>([](IChip* chip) {
    Slot* slot = chip->slot();
    return chip->destroyable() != nullptr && dynamic_cast<IBomb*>(chip) == nullptr && chip->colored() != nullptr &&
           slot != nullptr && slot->block() == nullptr;
  });
  if (candidates.empty() || row.bomb.get() == nullptr) co_return;
  IChip* chosen = Utils::GetRandom(candidates);
  const host::Ref<Slot> target(chosen->slot());
  CollectionEffect* effect = nullptr;
  // A failed effect costs the player the bomb but not the turn: the error is logged and the
  // release goes on to its end.
  try {
    effect = Kestav::GameCore::Content::Emit<CollectionEffect>(bombEmittionEffect.get());
  } catch (const std::exception& e) {
    host::Log::Error(std::string("MatchChainRule: ReleaseStackRoutine: ") + e.what());
  }
  if (effect == nullptr) co_return;
  if (FieldAssistant* field = FieldAssistant::main(); field != nullptr && field->sceneFolder.get() != nullptr)
    effect->transform().SetParent(field->sceneFolder.get(), false);
  effect->transform().SetLocalPosition(host::Vector3::Zero());
  effect->transform().SetLocalRotation(host::Quaternion::Identity());
  effect->transform().SetLocalScale(host::Vector3::One());
  if (host::GameObject* bottom = ObjectTag::GetFirst(kBottomDeep))
    effect->transform().SetPosition(bottom->transform().position());
  // Copied for the landing, which happens frames later and must not depend on the rule's current
  // colour.
  const ItemColor color = stackColor;
  effect->SetItem(row.bomb.get(), color);
  effect->SetTarget(&target->transform());
  const host::Ref<IChip> bomb = row.bomb;
  // The slot and the bomb are captured as references that can turn empty; if either is gone on
  // landing, nothing is placed.
  effect->onReach = [target, bomb, color] {
    Slot* slot = target.get();
    if (slot == nullptr || bomb.get() == nullptr) return;
    IChip::Explode(slot->transform().position(), 4.0f, 20.0f);
    // Without a known chain colour the bomb takes the colour of the chip it replaces, so this must
    // be read before Add.
    ItemColor paint = color;
    if (ItemColorUtils::IsUnknown(paint))
      if (IChip* replaced = slot->chip(); replaced != nullptr && replaced->colored() != nullptr)
        paint = replaced->colored()->color();
    FieldAssistant::Add(bomb.get(), slot, paint);
  };
  effect->Play();
  // An effect destroyed before it reports completion (the board removed, the
  // effect killed) counts as complete: waiting for it would hold the rule.
  const host::Ref<CollectionEffect> flight(effect);
  while (flight.get() != nullptr && !flight->IsComplete()) co_yield nullptr;
}

// ---- Modes, moves, colours, saving ---------------------------------------------

host::Routine MatchChainRule::SessionModes(PlayingMode playingMode) {
  // The cap is written back to the count: five super matches play LongLine3 and leave 3 stored.
  // The count is not cleared here, so the feedback plays again on the next Wait unless a shorter
  // chain or reached targets reset it.
  if (playingMode == PlayingMode::Wait && longLineTrick > 0) {
    longLineTrick = std::min(longLineTrick, 3);
    Feedback::Play("LongLine" + host::text::ToString(longLineTrick));
  }
  co_return;
}

// One matching pair of straight neighbours is enough, because two slots are the shortest chain a
// release destroys.
bool MatchChainRule::IsThereAnyMoves() { return AnyStraightMatch(); }

std::optional<std::vector<ItemColor>> MatchChainRule::ColorGeneration(const std::vector<ItemColor>& colors,
                                                                      const Nears& nears, GenerationType type) {
  return TapColorGeneration(colors, nears, type);
}

void MatchChainRule::Serialize(pugi::xml_node element) {
  element.append_attribute(kLongLineTrick).set_value(host::text::ToString(longLineTrick).c_str());
}

void MatchChainRule::Deserialize(pugi::xml_node element) {
  const pugi::xml_attribute attribute = element.attribute(kLongLineTrick);
  // A missing attribute leaves the count as it is, without a warning; text that is not a number
  // also leaves it but is logged.
  if (!attribute) return;
  int32_t value = 0;
  if (host::text::TryParseInt(attribute.value(), value))
    longLineTrick = value;
  else
    host::Log::Warning(std::string("MatchChainRule: Deserialize: \"") + attribute.value() +
                       "\" is not a count of super matches");
}

// ---- ColoredBackground ---------------------------------------------------------

void ColoredBackground::Awake() {
  // The latest component to wake becomes the one that the static calls address.
  main_ = host::Ref<ColoredBackground>(this);
  image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
  // Both ends of the blend start at the image's own colour, so Update does not change it before a
  // target is set.
  if (host::ui::Image* i = image.get()) currentColor = targetColor = i->color;
}

void ColoredBackground::SetTarget(const host::Color& color, float power) {
  host::ui::Image* i = image.get();
  // Starts from the colour on screen, so a new target in the middle of a blend causes no jump.
  currentColor = i != nullptr ? i->color : targetColor;
  targetColor = host::Color::Lerp(emptyColor, color, power);
  actionTime = host::Time::UnscaledTime();
}

void ColoredBackground::SetTargetColor(const host::Color& color, float power) {
  if (ColoredBackground* background = main()) background->SetTarget(color, power);
}

void ColoredBackground::SetEmpty() {
  if (ColoredBackground* background = main()) background->SetTarget(background->emptyColor, 1.0f);
}

void ColoredBackground::Update() {
  host::ui::Image* i = image.get();
  if (i == nullptr) return;
  const float now = host::Time::UnscaledTime();
  // With a delay of 0.3, 0.15 seconds after the change gives the halfway colour. A delay of zero
  // skips the division and shows the target at once.
  if (delay > 0.0f && now <= actionTime + delay)
    i->color = host::Color::Lerp(currentColor, targetColor, (now - actionTime) / delay);
  else
    i->color = targetColor;
}
