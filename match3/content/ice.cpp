/*
 * Keeps three kinds of board content in step with region meshes shared by their class. Setup from
 * a design record asks for the mesh, with flags that differ between water and the two blocks. Ice
 * goes further: it listens to destructions, turns a match beside it into a hit on its own slot,
 * and redraws the mesh over the live ice when one is set up or starts breaking.
 */
#include "match3/content/ice.h"

#include "match3/content/layered_content.h"
#include "match3/content/obstacle_chips.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/collection_goal.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::ILiveContent;

void Ice::Initialize() {
  IBlock::Initialize();
  // The connection lives as long as destroyed_ holds it; OnKill drops it ahead of the base
  // teardown, so a killed ice gets no further calls.
  destroyed_ = LayeredContent::ListenToDestructions(this, &Ice::OnChipDestroyed);
}

void Ice::OnKill() {
  destroyed_.Reset();
  IBlock::OnKill();
}

void Ice::OnChipDestroyed(ISlotContent* content) {
  // Ice already breaking takes no second hit, and its own destruction must not count as a
  // neighbour's.
  if (destroying() || content == this) return;
  // A stone broken beside the ice leaves it whole.
  if (dynamic_cast<const StoneChip*>(content) != nullptr) return;
  if (LayeredContent::IsChipMatchedBeside(content, slot())) slot()->HitAndScore();
}

void Ice::EmitRenderer() { RegionRenderer::EmitShared(renderer, slotRenderer.get(), gameObject().name(), true, false); }

void Ice::Rebuild() {
  std::vector<Kestav::GameCore::int2> cells;
  // Breaking ice is left out, so a rebuild made during a break no longer draws that cell.
  for (Ice* ice : ILiveContent::GetAll<Ice>())
    if (!ice->destroying() && ice->slot() != nullptr) cells.push_back(ice->slot()->position);
  RegionRenderer::RebuildShared(renderer, slotRenderer.get(), gameObject().name(), true, std::move(cells));
}

host::Routine Ice::Destroying() {
  crushed.Set(true);
  Rebuild();
  co_await LayeredContent::BreakingShow(*this);
}

host::Routine Ice::Creating() {
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
  Rebuild();
  if (SessionInfo* session = SessionInfo::current())
    if (CollectionGoal* goal = session->GetGoal<CollectionGoal>(this)) goal->Control();
}

void Ice::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  EmitRenderer();
}

void Ice::OnSetup(Slot* slot) {
  (void)slot;
  StartRoutine(Creating());
}

void UndeadBlocker::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  RegionRenderer::EmitShared(renderer, slotRenderer.get(), gameObject().name(), true, false);
}

void Water::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  (void)info;
  RegionRenderer::EmitShared(renderer, slotRenderer.get(), gameObject().name(), false, true);
}

bool Water::IsTagVisible(const SlotSettings& slot) {
  for (const SlotContent& content : slot.content)
    if (content.name == "Water") return true;
  return false;
}
