/*
 * Counts the live bears to decide completion and to fill the counter, so this code keeps no tally
 * of its own. Current and preview counters both go through GoalCounters; a preview of the target
 * counts the bears in the level design instead of on a board. CollectionEffect flies a copy of the
 * icon to the counter and refreshes the number when it lands, or at once when no effect could be
 * made.
 */
#include "match3/session/gummy_bear_goal.h"

#include "core/content.h"
#include "core/live_content.h"
#include "core/utils.h"
#include "match3/content/big_blocks.h"
#include "match3/content/dirt.h"
#include "match3/field/content_animator.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;

int GummyBearGoal::BearsLeft() const {
  return ILiveContent::Count<GummyBear>();
}

bool GummyBearGoal::IsComplete() { return BearsLeft() == 0; }

std::vector<TargetCounter*> GummyBearGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> GummyBearGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                              const LevelGoalInfo* info, PreviewType type) {
  (void)info;
  int bears = 0;
  // Other preview types pass on a count of 0.
  if (type == PreviewType::Target && design != nullptr) {
    const auto templates = Content::GetTemplateList<GummyBear>();
    for (const BigObjectSettings& big : design->bigObjects) {
      // The break keeps two templates of one name from counting the same big object twice.
      for (ILiveContent* t : templates) {
        if (t->gameObject().name() == big.content.name) {
          ++bears;
          break;
        }
      }
    }
  }
  return GoalCounters::Preview(*this, counter.get(), goal, type, bears);
}

void GummyBearGoal::ShowValue(TargetCounter* c) {
  if (c != nullptr) GoalCounters::ShowCount(*c, BearsLeft());
}

int GummyBearGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  if (slot == nullptr) return 0;
  // One Dirt in the slot is enough for the full 100, and more dirt adds nothing.
  for (ISlotContent* c : slot->Content())
    if (dynamic_cast<const Dirt*>(c) != nullptr) return 100;
  return 0;
}

void GummyBearGoal::CollectionEffect(ISlotContent* bear, host::SpriteRenderer* icon) {
  (void)bear;
  if (icon == nullptr) return;
  // An empty template reference takes the first registered collection effect.
  ::CollectionEffect* effect = Content::Emit<::CollectionEffect>(collectionEffect.get());
  if (effect == nullptr) {
    ShowValue(_counter.get());
    return;
  }
  FieldAssistant* field = FieldAssistant::main();
  effect->transform().SetParent(field != nullptr ? field->sceneFolder.get() : nullptr, false);
  Kestav::GameCore::Utils::Reset(effect->transform());
  // The world position comes after the new parent and the Reset, so neither can undo it.
  effect->transform().SetPosition(icon->transform().position());
  TargetCounter* target = _counter.get();
  effect->SetTarget(target == nullptr ? nullptr : (target->nodeTarget ? target->nodeTarget.get() : &target->transform()));
  effect->Play();
  if (host::SpriteRenderer* r = effect->icon.get()) {
    r->SetSprite(icon->sprite());
    r->transform().SetRotation(icon->transform().rotation());
    // With a local scale of one, lossyScale gives the scale of the parents alone. Dividing by it
    // makes the copy as large as the icon: an icon of 0.5 under parents scaled by 2 gets 0.25. A
    // parent scale of 0 cannot be divided by and leaves the scale at one.
    r->transform().SetLocalScale(host::Vector3::One());
    const host::Vector3 from = icon->transform().lossyScale();
    const host::Vector3 own = r->transform().lossyScale();
    if (own.x != 0.0f && own.y != 0.0f)
      r->transform().SetLocalScale(host::Vector3(from.x / own.x, from.y / own.y, 1.0f));
  }
  // The flight may outlast the goal, so the callback holds a Ref and tests it on arrival.
  host::Ref<GummyBearGoal> self(this);
  effect->onReach = [self] {
    if (GummyBearGoal* goal = self.get()) goal->ShowValue(goal->_counter.get());
  };
  if (ContentAnimator* a = effect->GetComponent<ContentAnimator>()) a->Stop("OnAwake");
}
