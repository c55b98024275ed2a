#include "app/chain_player.h"

#include <algorithm>

#include "host/input/input.h"
#include "host/render/camera.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"
#include "match3/rules/match_chain_rule.h"

namespace grelm {

namespace {

struct Search {
  std::vector<Slot*> path;
  std::vector<Slot*> best;
  std::size_t budget = 0;

  bool Takes(Slot* slot) const { return std::find(path.begin(), path.end(), slot) == path.end(); }

  // Extends the path from its last slot with neighbours the rule would add
  // to a chain of `color` (universal chips join any colour and a universal
  // chain takes the first real colour).
  void Grow(ItemColor color) {
    if (path.size() > best.size()) best = path;
    if (budget == 0) return;
    --budget;
    Slot* last = path.back();
    for (const auto& [side, ref] : last->nearSlot) {
      Slot* next = ref.get();
      if (side == Kestav::GameCore::Side::Null || next == nullptr || !next->isActiveSlot || !Takes(next)) continue;
      const ItemColor c = next->color();
      if (!ItemColorUtils::IsMatchableColor(c) || !Slot::IsInteractive(*next)) continue;
      const bool fits = c == color || ItemColorUtils::IsUniversalColor(c) || ItemColorUtils::IsUniversalColor(color);
      if (!fits) continue;
      path.push_back(next);
      Grow(ItemColorUtils::IsUniversalColor(color) ? c : color);
      path.pop_back();
      if (budget == 0) return;
    }
  }
};

// Where the cell's centre is on the screen.
host::Vector2 ScreenOf(Slot* slot) {
  host::Camera* camera = host::Camera::main();
  if (camera == nullptr || slot == nullptr) return host::Vector2::Zero();
  const host::Vector3 p = camera->WorldToScreenPoint(slot->transform().position());
  return host::Vector2(p.x, p.y);
}

// Whatever ends a stroke, the rule's routines stopped with the level
// included, lifts the button: a button left down would press on into the
// next level.
struct MouseButton {
  bool down = false;
  void Press() {
    host::InputFeed::MouseDown(0);
    down = true;
  }
  void Lift() {
    if (down) host::InputFeed::MouseUp(0);
    down = false;
  }
  ~MouseButton() { Lift(); }
};

}  // namespace

std::vector<Slot*> ChainPlayer::LongestChain(std::size_t budget) {
  Search search;
  search.budget = budget;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* start = ref.get();
    if (start == nullptr || !ItemColorUtils::IsMatchableColor(start->color()) || !Slot::IsInteractive(*start))
      continue;
    search.path = {start};
    search.Grow(start->color());
    if (search.budget == 0) break;
  }
  if (search.best.size() < 2) return {};
  return search.best;
}

host::Routine ChainPlayer::Play(host::Ref<MatchChainRule> rule) {
  for (;;) {
    while (rule.get() != nullptr && !rule->CanIWait()) co_yield nullptr;
    if (rule.get() == nullptr) co_return;
    std::vector<host::Ref<Slot>> chain;
    for (Slot* slot : LongestChain()) chain.emplace_back(slot);
    if (!chain.empty()) {
      MouseButton button;
      host::InputFeed::MouseMove(ScreenOf(chain.front().get()));
      button.Press();
      co_yield nullptr;
      for (std::size_t i = 1; i < chain.size(); ++i) {
        if (chain[i].get() != nullptr) host::InputFeed::MouseMove(ScreenOf(chain[i].get()));
        co_yield nullptr;
      }
      button.Lift();
    }
    co_await host::WaitSeconds{1.0f};
  }
}

}  // namespace grelm
