/*
 * Counts ingredients down as their flights to the counter end, and scores slots by how much a move
 * there could help an ingredient. Deserialize writes the numbers into the goal's record, and
 * SetInfo later copies them from there into the goal and starts listening for destroyed content.
 * The multi-icon goal adds an icon index to the record and replaces the column check of GetAssess
 * with one along ingredient paths.
 */
#include "match3/session/ingredients_goal.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/side.h"
#include "core/utils.h"
#include "host/text/number_format.h"
#include "match3/content/ingredients.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/project.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;

namespace {
// Rows of the field in play: the design's height (a deep level's full depth).
int FieldHeight() {
  // Gives 0 without a session or design, and the assessment loops bounded by it then have no rows
  // to scan.
  SessionInfo* session = SessionInfo::current();
  LevelDesign* design = session != nullptr ? session->design() : nullptr;
  return design != nullptr ? design->height() : 0;
}

bool IsIngredient(const ISlotContent* content) { return dynamic_cast<const IngredientChip*>(content) != nullptr; }

// The distance to the nearest holder along the slot's path; none off a path.
std::optional<int> PathDistance(const Slot& slot) {
  // An empty result is kept apart from a distance of 0, since the assessment takes another branch
  // for a slot without a path.
  const IngredientPath* path = IngredientPath::In(&slot);
  return path != nullptr ? std::optional<int>(path->DistanceToHolder) : std::nullopt;
}
}  // namespace

// ---- IngredientsGoal ----------------------------------------------------------------

void IngredientsGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  (void)session;
  host::Ref<IngredientsGoal> self(this);
  // The connection is held by the goal, so listening stops when the goal goes.
  destroyConnection_ = Project::onSlotContentDestroyed.Add([self](ISlotContent* content) {
    if (IngredientsGoal* goal = self.get()) goal->OnContentDestroyed(content);
  });
  targetCount = info[targetCount_parameter].Int();
  activeCount = info[activeCount_parameter].Int();
}

void IngredientsGoal::OnContentDestroyed(ISlotContent* content) {
  // The event reports content of other kinds too, so those are dropped here.
  if (!IsIngredient(content)) return;
  host::Ref<IngredientsGoal> self(this);
  // The count falls in the callback, not at the destruction, so the goal stays incomplete while
  // the last icon is still on its way. Control runs after the count has changed and therefore sees
  // the new value.
  CollectionFlight::Launch(collectionEffect.get(), content, _counter.get(), std::nullopt, [self] {
    if (IngredientsGoal* goal = self.get()) {
      goal->targetCount -= 1;
      goal->Control();
    }
  });
}

std::vector<TargetCounter*> IngredientsGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> IngredientsGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                                const LevelGoalInfo* info, PreviewType type) {
  (void)design;
  // The target comes from the record, not from targetCount, which falls during play.
  return GoalCounters::Preview(*this, counter.get(), goal, type, GoalCounters::RecordInt(info, targetCount_parameter));
}

void IngredientsGoal::ShowValue(TargetCounter* c) {
  if (c == nullptr) return;
  if (IsComplete())
    c->Complete();
  else
    c->ShowValue(host::text::ToString(targetCount));
}

int IngredientsGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  if (slot == nullptr) return 0;
  const int height = FieldHeight();
  // Scans the rows of higher y in the slot's column. A coordinate without an active slot is passed
  // over, so a hole in the field does not end the search, and the first ingredient found gives 100
  // whatever its distance.
  for (int y = slot->y() + 1; y <= height; ++y) {
    auto it = Slot::allActive.find(int2(slot->x(), y));
    if (it == Slot::allActive.end() || it->second.get() == nullptr) continue;
    if (IsIngredient(it->second->chip())) return 100;
  }
  return 0;
}

void IngredientsGoal::Serialize(pugi::xml_node xml) {
  xml.append_attribute(targetCount_parameter).set_value(host::text::ToString(targetCount).c_str());
  xml.append_attribute(activeCount_parameter).set_value(host::text::ToString(activeCount).c_str());
}

void IngredientsGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  // The values go into the record and leave the goal's own fields alone; SetInfo fills those.
  info[targetCount_parameter].SetInt(record_xml::RequiredInt(xml, targetCount_parameter, "IngredientsGoal"));
  info[activeCount_parameter].SetInt(record_xml::RequiredInt(xml, activeCount_parameter, "IngredientsGoal"));
}

// ---- MultiIconIngredientsGoal ---------------------------------------------------------

void MultiIconIngredientsGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  IngredientsGoal::SetInfo(info, session);
  iconIndex_ = info[iconIndex_parameter].Int();
}

std::vector<TargetCounter*> MultiIconIngredientsGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                                         const LevelGoalInfo* info, PreviewType type) {
  (void)design;
  // The clone is made here and not by GoalCounters::Preview because its icon has to be loaded as
  // well.
  TargetCounter* clone = GoalCounters::Clone(counter.get());
  if (clone == nullptr) return {};
  if (auto* multi = dynamic_cast<TargetCounterMultiIconIngredient*>(clone))
    multi->LoadIcon(GoalCounters::RecordInt(info, iconIndex_parameter));
  switch (type) {
    case PreviewType::Target:
      clone->ShowValue(host::text::ToString(GoalCounters::RecordInt(info, targetCount_parameter)));
      break;
    case PreviewType::Current:
      if (goal != nullptr) goal->ShowValue(clone);
      break;
    case PreviewType::Complete:
      clone->Complete();
      break;
  }
  return {clone};
}

int MultiIconIngredientsGoal::GetAssess(Slot* slot, Slot* movingTo) {
  if (slot == nullptr) return 0;
  int best = 0;
  Slot* assessed = slot;
  if (movingTo != nullptr) {
    // Half the score of the slot left behind is the least the move is worth. If that slot scores
    // 90 and the destination 60, the result is 60; with 40 at the destination it is 45. The inner
    // call passes no destination, so it goes no deeper.
    best = GetAssess(slot, nullptr) / 2;
    assessed = movingTo;
  }
  const int height = FieldHeight();
  for (int r = assessed->y(); r < height; ++r) {
    Slot* s = Slot::HasSlot(assessed->x(), r);
    if (s == nullptr || s->chip() == nullptr || s->block() != nullptr) continue;
    const std::optional<int> path = PathDistance(*s);
    // A row without a path counts only when the assessed slot itself has a holder.
    if (!path && !IngredientHolder::In(assessed)) continue;
    for (Kestav::GameCore::Side side : Kestav::GameCore::Utils::straightSides) {
      // The neighbours are those of the assessed slot, not of the slot in row r, which gives only
      // its path distance.
      Slot* n = assessed->Item(side);
      if (n == nullptr) continue;
      bool counts = false;
      if (!path) {
        counts = IsIngredient(n->GetCurrentContent());
      } else {
        const std::optional<int> nPath = PathDistance(*n);
        // The neighbour must be at least as far from the holder as the slot in row r. From there
        // the walk goes straight on in the same direction until it meets an ingredient or runs out
        // of slots; the path is not compared again on the way.
        if (nPath && *nPath >= *path) {
          for (Slot* walk = n; walk != nullptr; walk = walk->Item(side)) {
            if (IsIngredient(walk->GetCurrentContent())) {
              counts = true;
              break;
            }
          }
        }
      }
      // Nearer rows score higher, 5 points lost per row with 50 as the least: 3 rows away gives
      // 85, and 12 rows away gives 50 instead of 40.
      if (counts) best = std::max(best, std::max(50, 100 - 5 * std::abs(assessed->y() - r)));
    }
  }
  return best;
}

void MultiIconIngredientsGoal::Serialize(pugi::xml_node xml) {
  IngredientsGoal::Serialize(xml);
  xml.append_attribute(iconIndex_parameter).set_value(host::text::ToString(iconIndex_).c_str());
}

void MultiIconIngredientsGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  info[iconIndex_parameter].SetInt(record_xml::RequiredInt(xml, iconIndex_parameter, "MultiIconIngredientsGoal"));
  IngredientsGoal::Deserialize(xml, info);
}
