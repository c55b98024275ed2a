/*
 * Runs the boosters a player uses on the board, each as a routine that ends when its work is done.
 * Glove and firework first wait in a shared picking step, which lights the coloured cells and ends
 * on a valid pick or a cancel. Firework and paint send strikes whose small arrival routines hit or
 * colour the cell they reach. Cells are held as references across the waits and looked at again
 * before use, since the board may change meanwhile.
 */
#include "match3/content/board_boosters.h"

#include <algorithm>
#include <memory>

#include "core/content.h"
#include "core/int_range.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/booster_assistant.h"
#include "match3/content/pearl.h"
#include "match3/field/chips_provider.h"
#include "match3/field/i_chip.h"
#include "match3/field/item_color.h"
#include "match3/field/rocket_effect.h"
#include "match3/field/slot.h"
#include "match3/field/strike_effect.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/control_assistant.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/object_tag.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::Utils;

namespace {

void ClearBoosterMode() {
  if (BoosterAssistant* assistant = BoosterAssistant::main()) assistant->boosterMode.reset();
}

void AdvanceMatchDate() {
  SessionInfo* session = SessionInfo::current();
  if (LevelRule* rule = session != nullptr ? session->rule.get() : nullptr) rule->matchDate += 1;
}

// What PickCell changed, put back when the wait ends or is stopped.
struct PickingGuard {
  // Refers to the caller's own list, which therefore has to outlive the guard; here both live in
  // routines, the caller waiting for the inner one.
  std::vector<host::Ref<Slot>>& targets;
  host::Connection click;
  ~PickingGuard() {
    // Disconnected before the mode goes back, so a click can no longer reach the booster once
    // picking is over.
    click.Disconnect();
    if (ControlAssistant* control = ControlAssistant::main()) control->ChangeMode(ControlAssistant::ControlMode::Regular);
    for (const host::Ref<Slot>& target : targets)
      if (Slot* cell = target.get()) cell->Unlight();
  }
};

// Takes the reference by value, so the routine has its own copy when it runs after its caller has
// moved on.
host::Routine HitOnArrival(host::Ref<Slot> target) {
  if (Slot* cell = target.get()) cell->HitAndScore();
  co_return;
}

void PaintCell(const host::Ref<Slot>& target, ItemColor color, int& left) {
  if (Slot* cell = target.get()) cell->Repaint(color);
  AudioAssistant::Shot("WeedCrush");
  // Counted down even when the cell is gone; otherwise the paint booster would wait forever for
  // that strike.
  left -= 1;
}

host::Routine PaintOnArrival(host::Ref<Slot> target, ItemColor color, std::shared_ptr<int> left) {
  PaintCell(target, color, *left);
  co_return;
}

}  // namespace

// ---- Shared ------------------------------------------------------------------

bool BoardBooster::IsCompatibleWith(const LevelRule* rule) const {
  return dynamic_cast<const MatchThreeSwapRule*>(rule) != nullptr ||
         dynamic_cast<const MatchClickRule*>(rule) != nullptr || dynamic_cast<const MatchChainRule*>(rule) != nullptr;
}

bool BoardBooster::IsTarget(const std::vector<host::Ref<Slot>>& targets, const Slot* cell) {
  // Must come first: a reference in the list that has become empty would otherwise equal a null
  // cell and pass as a target.
  if (cell == nullptr) return false;
  return std::any_of(targets.begin(), targets.end(), [cell](const host::Ref<Slot>& t) { return t.get() == cell; });
}

// The result is left in the member slot, looked at every 0.1 s; a slot outside the targets does
// not end the wait. A cancel ends it too, so callers check for that before they use the slot.
host::Routine BoardBooster::PickCell(std::vector<host::Ref<Slot>>& targets) {
  targets.clear();
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* cell = ref.get();
    if (cell != nullptr && ItemColorUtils::IsPhysicalColor(cell->color())) targets.push_back(ref);
  }
  for (const host::Ref<Slot>& target : targets) target->Highlight();
  PickingGuard guard{targets, {}};
  if (ControlAssistant* control = ControlAssistant::main()) {
    control->ChangeMode(ControlAssistant::ControlMode::Click);
    guard.click = control->onClick.Add(*this, [this](Slot* clicked) { OnClick(clicked); });
  }
  while (!IsCanceled() && !IsTarget(targets, slot.get())) co_await host::WaitSeconds{0.1f};
}

// ---- Glove -------------------------------------------------------------------

host::Routine GloveBooster::Logic() {
  std::vector<host::Ref<Slot>> targets;
  co_await PickCell(targets);
  if (IsCanceled()) co_return;
  AdvanceMatchDate();
  if (Slot* cell = slot.get()) cell->HitAndScore();
  // Forgets the pick, as one left here would end the next wait at once.
  slot.reset();
  ClearBoosterMode();
}

// ---- Firework ----------------------------------------------------------------

void FireworkBooster::Initialize() {
  slot.reset();
  BoardBooster::Initialize();
}

host::Routine FireworkBooster::Logic() {
  std::vector<host::Ref<Slot>> targets;
  co_await PickCell(targets);
  if (IsCanceled() || !slot) co_return;
  const ItemColor color = slot->color();
  // Narrows the targets from every coloured cell to those of the picked colour, the picked cell
  // included.
  std::erase_if(targets, [color](const host::Ref<Slot>& t) { return !t || t->color() != color; });

  host::Vector3 burst;
  if (host::Camera* camera = GameCamera::camera()) burst = camera->transform().position();
  burst = burst + host::Vector3(host::Random::Range(-2.0f, 2.0f), host::Random::Range(-2.0f, 2.0f), 0.0f);
  // The position came from the camera, so its depth is dropped to put the burst at z = 0.
  burst.z = 0.0f;
  RocketEffect* rocket = rocketEffect ? Content::Emit<RocketEffect>(rocketEffect.get()) : nullptr;
  if (rocket != nullptr) {
    // Shared with the rocket's callback, so the flag stays valid for whichever of the two lasts
    // longer.
    auto exploded = std::make_shared<bool>(false);
    // Starts 4 to the left and 12 below: for a burst at (1, -1) the rocket sets out from (-3,
    // -13).
    rocket->transform().SetPosition(burst - host::Vector3(4.0f, 12.0f, 0.0f));
    rocket->SetTarget(burst);
    rocket->onReach = [exploded] { *exploded = true; };
    rocket->Play();
    const bool* done = exploded.get();
    co_await host::WaitUntil{[done] { return *done; }};
  }
  for (const host::Ref<Slot>& target : targets) {
    // Cells may have gone during the rocket's flight.
    if (!target) continue;
    host::Ref<Slot> hit = target;
    // The lambda is a plain function that hands its copy to the arrival routine; were it a
    // coroutine itself, its capture would die with the lambda.
    BombBlast::SendStrike(strikeEffect.get(), burst, color, *target, [hit] { return HitOnArrival(hit); });
  }
  AdvanceMatchDate();
  ClearBoosterMode();
}

// ---- Tornado -----------------------------------------------------------------

void TornadoBooster::Initialize() {
  slot.reset();
  BoardBooster::Initialize();
}

std::vector<std::string> TornadoBooster::RequriedLocalizationKeys() const {
  std::vector<std::string> keys = IBooster::RequriedLocalizationKeys();
  keys.push_back(MixingLocalizedKey());
  return keys;
}

namespace {
bool AnyChipFalling() {
  return Kestav::GameCore::ILiveContent::Contains<IChip>([](IChip* chip) { return static_cast<bool>(chip->falling); });
}
}  // namespace

host::Routine TornadoBooster::Logic() {
  if (IsCanceled()) {
    ClearBoosterMode();
    co_return;
  }
  if (BoosterAssistant* assistant = BoosterAssistant::main()) assistant->boosterMode = PlayingMode::Gravity;
  co_await host::WaitSeconds{0.1f};
  SessionInfo* session = SessionInfo::current();
  if (LevelRule* rule = session != nullptr ? session->rule.get() : nullptr) rule->Shuffle(false);
  // Waits before the first look, which gives the shuffled chips time to start falling.
  do {
    co_await host::WaitSeconds{0.1f};
  } while (AnyChipFalling());
  ClearBoosterMode();
}

// ---- Paint -------------------------------------------------------------------

std::vector<Slot*> PaintBooster::ChooseCells() const {
  std::vector<Slot*> candidates;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* cell = ref.get(); cell != nullptr && ItemColorUtils::IsPhysicalColor(cell->color()))
      candidates.push_back(cell);
  std::vector<Slot*> chosen;
  // Nothing coloured to paint.
  if (candidates.empty() || chipsCount <= 0) return chosen;
  // Leaving the candidates as it is chosen keeps a cell from being taken twice.
  auto take = [&candidates, &chosen](Slot* cell) {
    std::erase(candidates, cell);
    chosen.push_back(cell);
  };
  int n = chipsCount;
  take(Utils::GetRandom(candidates));
  n -= 1;
  // Walks from the last chosen cell to a free neighbour and jumps anywhere when there is none.
  // With a count of 5 and three coloured cells it stops at three.
  while (n > 0 && !candidates.empty()) {
    std::vector<Slot*> near;
    for (const auto& [side, ref] : chosen.back()->nearSlot)
      if (Slot* cell = ref.get(); cell != nullptr && std::find(candidates.begin(), candidates.end(), cell) != candidates.end())
        near.push_back(cell);
    take(Utils::GetRandom(near.empty() ? candidates : near));
    n -= 1;
  }
  return chosen;
}

host::Routine PaintBooster::Logic() {
  std::vector<host::Ref<Slot>> chosen;
  for (Slot* cell : ChooseCells()) chosen.emplace_back(cell);
  if (chosen.empty()) co_return;
  std::vector<ItemColor> colors;
  // Takes the shown side of the mask, the colours this session really plays with.
  if (SessionInfo* session = SessionInfo::current())
    for (const auto& [design, shown] : session->colorMask) colors.push_back(shown);
  if (colors.empty()) co_return;
  const ItemColor color = Utils::GetRandom(colors);
  co_await host::WaitSeconds{0.1f};

  // One count for all strikes, shared because the arrival routines lower it on their own time.
  auto left = std::make_shared<int>(static_cast<int>(chosen.size()));
  host::GameObject* bottom = ObjectTag::GetFirst("BottomDeep");
  for (const host::Ref<Slot>& target : chosen) {
    // With nothing to fly, or nowhere to fly from, the cell is painted at once and counted the
    // same way.
    if (!rocektEffect || bottom == nullptr || !target) {
      PaintCell(target, color, *left);
    } else {
      host::Ref<Slot> aimed = target;
      BombBlast::SendStrike(rocektEffect.get(), bottom->transform().position(), color, *target,
                            [aimed, color, left] { return PaintOnArrival(aimed, color, left); });
    }
    co_await host::WaitSeconds{0.1f};
  }
  // The wait can use a plain pointer, since this routine holds its share of the count until it
  // ends.
  const int* count = left.get();
  co_await host::WaitUntil{[count] { return *count < 1; }};
}

// ---- Pearl -------------------------------------------------------------------

host::Routine PearlBooster::Logic() {
  // Stays empty if there is no pearl template.
  std::vector<IChip*> pearl;
  if (Pearl* found = Content::GetTemplate<Pearl>()) pearl.push_back(found);
  auto provider = std::make_shared<ChipsProvider>(Kestav::GameCore::IntRange(5, 5), Kestav::GameCore::IntRange(2, 3), pearl);
  if (BoosterAssistant* assistant = BoosterAssistant::main()) {
    // The drop runs as the assistant's routine while this one waits for it; without an assistant
    // it runs inside this one.
    const host::RoutineHandle drop = assistant->StartRoutine(provider->AddChips(kFirstDrop));
    co_await drop;
  } else {
    co_await provider->AddChips(kFirstDrop);
  }
  // The session is handed the same provider after the first drop is over, not a new one.
  if (SessionInfo* session = SessionInfo::current()) session->AddReaction(provider);
}
