/*
 * Tracks one kind of content to collect and decides when the goal is met. In count mode, the
 * prepare-to-destroy event of a matching content launches a flight, and the flight's callback
 * lowers count. In collect-all mode, completion is read from the live copies of the target
 * instead. A saved count travels back through the record: Deserialize writes it there, and a later
 * SetInfo takes it up and settles the mode.
 */
#include "match3/session/collection_goal.h"

#include <typeinfo>

#include "core/live_content.h"
#include "host/text/number_format.h"
#include "match3/field/slot.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/project.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

using Kestav::GameCore::ILiveContent;

void CollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  (void)session;
  // The handler looks the goal up through the Ref on each raise, so an event that comes after the
  // goal is gone does nothing.
  host::Ref<CollectionGoal> self(this);
  destroyConnection_ = Project::onSlotContentPrepareToDestroy.Add([self](ISlotContent* content) {
    if (CollectionGoal* goal = self.get()) goal->OnSlotContentPrepareToDestroy(content);
  });
  if (!toDestroyAllTargets) {
    count = info[targetCount_parameter].Int();
    // A count that reached 0 before a save is a finished goal, not a level
    // file asking to collect them all.
    if (count < 1 && !info.HasParameter(collected_parameter)) toDestroyAllTargets = true;
  }
}

bool CollectionGoal::IsTarget(const ISlotContent* content) const {
  return content != nullptr && target && content->EqualContent(target.get());
}

// Compares the dynamic type only, so it accepts more than IsTarget, which asks EqualContent.
bool CollectionGoal::AcceptsContent(const ISlotContent& content) const {
  const ISlotContent* t = target.get();
  return t != nullptr && typeid(*t) == typeid(content);
}

bool CollectionGoal::CheckTargets(ISlotContent* content) { return content != nullptr && !content->destroying(); }

int CollectionGoal::CountTargetsLeft() {
  if (!target) return 0;
  int n = 0;
  for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>(nullptr, &target->gameObject()))
    if (CheckTargets(c)) ++n;
  return n;
}

void CollectionGoal::OnSlotContentPrepareToDestroy(ISlotContent* content) {
  // Tested at launch, not at landing. With count 1, two targets announced before the first flight
  // lands both pass, and count ends at -1; this is why IsComplete tests for below 1, not for
  // exactly 0.
  if (!toDestroyAllTargets && count <= 0) return;
  if (!IsTarget(content)) return;
  Qv::ZQKService::xTestGoal(content);
  host::Ref<CollectionGoal> self(this);
  CollectionFlight::Launch(collectionEffect.get(), content, _counter.get(), std::nullopt, [self] {
    if (CollectionGoal* goal = self.get()) {
      goal->count -= 1;
      goal->Control();
    }
  });
}

bool CollectionGoal::IsComplete() { return toDestroyAllTargets ? CountTargetsLeft() == 0 : count < 1; }

std::vector<TargetCounter*> CollectionGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> CollectionGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                               const LevelGoalInfo* info, PreviewType type) {
  int targetValue = 0;
  if (type == PreviewType::Target) {
    // Called on the template, which learns its mode only from the record:
    // a record below 1 collects all, as SetInfo decides for the live goal.
    const int recordCount = GoalCounters::RecordInt(info, targetCount_parameter);
    const bool collected = info != nullptr && info->HasParameter(collected_parameter);
    if (!toDestroyAllTargets && (recordCount >= 1 || collected)) {
      targetValue = recordCount;
    } else if (design != nullptr && target) {
      const std::string& name = target->gameObject().name();
      for (const SlotSettings& s : design->slots) {
        for (const SlotContent& c : s.content) {
          if (c.name == name) {
            ++targetValue;
            // A cell adds at most 1, even if its content list names the target twice.
            break;
          }
        }
      }
    }
  }
  return GoalCounters::Preview(*this, counter.get(), goal, type, targetValue);
}

void CollectionGoal::ShowValue(TargetCounter* c) {
  if (c == nullptr) return;
  GoalCounters::ShowCount(*c, toDestroyAllTargets ? CountTargetsLeft() : count);
}

int CollectionGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  if (slot == nullptr) return 0;
  int score = 0;
  for (ISlotContent* c : slot->Content())
    if (IsTarget(c)) score += 10;
  // Added on top of the target score: one target in the slot and a current content with reward 3
  // give 10 + 3 = 13.
  if (ISlotContent* current = slot->GetCurrentContent())
    if (IDestroyable* d = current->destroyable()) score += d->destroyReward();
  return score;
}

void CollectionGoal::Serialize(pugi::xml_node xml) {
  // Collect-all mode writes no count, so reading it back leaves the record as it was.
  if (!toDestroyAllTargets) xml.append_attribute("count").set_value(host::text::ToString(count).c_str());
}

void CollectionGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  if (toDestroyAllTargets) return;
  if (pugi::xml_attribute a = xml.attribute("count")) {
    const int saved = record_xml::ParseInt(a.value(), "count", "CollectionGoal");
    info[targetCount_parameter].SetInt(saved);
    // Without this mark, a saved 0 would make SetInfo switch to collect-all mode.
    if (saved < 1) info[collected_parameter].SetInt(1);
  }
}

int CollectionGoal::ChangeDeepIndex() {
  if (!target) return 0;
  Slot* highest = nullptr;
  for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>(nullptr, &target->gameObject())) {
    Slot* s = c->slot();
    if (s == nullptr) continue;
    // One target in an active slot is enough to ask for no move, whatever was found before it.
    if (s->isActiveSlot) return 0;
    if (highest == nullptr || s->y() > highest->y()) highest = s;
  }
  if (highest == nullptr) return 0;
  SessionInfo* session = SessionInfo::current();
  // The result is relative to the current deepIndex: a highest target at y 9 with deepIndex 4
  // gives 9 - 2 - 4 = 3.
  return highest->y() - 2 - (session != nullptr ? session->deepIndex : 0);
}
