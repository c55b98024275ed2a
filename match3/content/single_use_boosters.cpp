/*
 * Runs two boosters: one hands out extra moves over time, the other stands in for a booster drawn
 * at random. The first credits a move when its flight lands, or at once when no flight can be
 * made, and ends when the moves are credited. The second draws and copies its inner booster in
 * Initialize; its Logic, FirstMessage and OnKill then work on that copy, so Initialize has to come
 * first.
 */
#include "match3/content/single_use_boosters.h"

#include <memory>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "match3/content/booster_assistant.h"
#include "match3/field/field_assistant.h"
#include "match3/field/node_effect.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/session/session_info.h"
#include "match3/ui/booster_panel.h"
#include "match3/ui/object_tag.h"

using Kestav::GameCore::Content;

// ---- Extra moves -------------------------------------------------------------

host::Routine ExtraMovesBooster::Logic() {
  int left = movesCount;
  host::Ref<host::GameObject> source(ObjectTag::GetFirst("BottomDeep"));
  host::Ref<host::GameObject> target(ObjectTag::GetFirst("MovesCounter"));
  co_await host::WaitSeconds{0.1f};
  // Shared with the flights, which may land after this routine was stopped.
  auto pending = std::make_shared<int>(left);
  // Launches are 0.2 s apart: with 5 moves they run from about 0.1 s to 0.9 s. A count of zero or
  // less skips the loop, and the final wait ends at once.
  while (left >= 1) {
    left -= 1;
    NodeEffect* flight = nullptr;
    if (effect && source && target) flight = Content::Emit<NodeEffect>(effect.get());
    if (flight != nullptr) {
      FieldAssistant* field = FieldAssistant::main();
      PlaceUnder(*flight, field != nullptr ? field->sceneFolder.get() : nullptr);
      flight->transform().SetPosition(source->transform().position());
      flight->SetTarget(&target->transform());
      // The session is looked up on landing, as it may be gone by then; pending drops even so, or
      // the wait below would not end.
      flight->onReach = [pending] {
        if (SessionInfo* session = SessionInfo::current()) session->AddMove();
        *pending -= 1;
      };
      flight->Play();
    } else {
      if (SessionInfo* session = SessionInfo::current()) session->AddMove();
      *pending -= 1;
    }
    co_await host::WaitSeconds{0.2f};
  }
  // The raw pointer stays valid because this routine holds pending while it waits.
  const int* count = pending.get();
  co_await host::WaitUntil{[count] { return *count < 1; }};
}

// ---- Surprise ----------------------------------------------------------------

void SurpriseBooster::Initialize() {
  IBooster::Initialize();
  std::vector<IBooster*> suitable;
  for (const host::Ref<IBooster>& inside : boostersInside)
    if (BoosterPanel::Validate(inside.get())) suitable.push_back(inside.get());
  if (suitable.empty()) {
    host::Log::Warning("SurpriseBooster: Initialize: no booster inside suits this level");
    return;
  }
  IBooster* picked = Kestav::GameCore::Utils::GetRandom(suitable);
  QuorbAnalytics::Event(kEmittedEvent, std::vector<std::string>{BoosterAssistant::ItemKey(*picked)});
  IBooster* copy = Content::Emit<IBooster>(picked);
  if (copy == nullptr) return;
  PlaceUnder(*copy, &transform());
  logic = host::Ref<IBooster>(copy);
}

// Kills the inner copy before the booster itself; without a copy just the base step runs.
void SurpriseBooster::OnKill() {
  if (IBooster* inner = logic.get()) inner->Kill();
  IBooster::OnKill();
}

host::Routine SurpriseBooster::Logic() {
  IBooster* inner = logic.get();
  if (inner == nullptr) co_return;
  co_await inner->Logic();
}

std::string SurpriseBooster::FirstMessage() {
  IBooster* inner = logic.get();
  return inner != nullptr ? inner->FirstMessage() : std::string();
}
