/*
 * Tracks how many pieces of each colour are still to be destroyed and reports the goal complete
 * when no count is above zero. SetInfo turns the record's counts into colorTarget, keyed by the
 * colours of this run, and subscribes to the destruction event. A destroyed piece of a wanted
 * colour starts a collection flight, and the callback of that flight lowers the count and calls
 * Control. The counters, the slot assessment and the saved text all read colorTarget. Deserialize
 * writes to the record instead, so SetInfo must run after it for loaded counts to take effect.
 */
#include "match3/session/color_collection_goal.h"

#include <string_view>

#include "core/content.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/field/slot.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/project.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"

std::string ColorCollectionGoal::CollectionSizeParameter(int i) {
  return host::text::FormatComposite(collectionSize_parameter, i);
}

void ColorCollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  // The handler holds a Ref and tests it on each event, so an event raised after the goal is gone
  // does nothing.
  host::Ref<ColorCollectionGoal> self(this);
  destroyConnection_ = Project::onSlotContentPrepareToDestroy.Add([self](ISlotContent* content) {
    if (ColorCollectionGoal* goal = self.get()) goal->OnSlotContentPrepareToDestroy(content);
  });
  colorTarget = {};
  const int n = info[targetCount_parameter].Int();
  const SessionInfo::ColorMask* mask = session != nullptr ? &session->colorMask : nullptr;
  for (int i = 0; i < n; ++i) {
    const ItemColor designColor = static_cast<ItemColor>(i);
    // Without a session there is no mask, so the first pass breaks out and colorTarget stays
    // empty; the default iterator is never compared.
    auto it = mask != nullptr ? mask->find(designColor) : SessionInfo::ColorMask::const_iterator();
    if (mask == nullptr || it == mask->end()) {
      // A colour the level never shows could never be collected; the mask
      // holds the design colours from 0 on, so none past this one is there
      // either, and one line says so for them all.
      host::Log::Warning("ColorCollectionGoal: SetInfo: colours " + host::text::ToString(i) + " to " +
                         host::text::ToString(n - 1) + " are not among the level's colours; they are left out");
      break;
    }
    colorTarget[it->second] = info[CollectionSizeParameter(i)].Int();
  }
}

// A colour outside the goal reads as 0, the same as a finished one, so callers need a single test.
int ColorCollectionGoal::Remaining(ItemColor color) const {
  auto it = colorTarget.find(color);
  return it == colorTarget.end() ? 0 : it->second;
}

void ColorCollectionGoal::OnSlotContentPrepareToDestroy(ISlotContent* content) {
  if (content == nullptr) return;
  IColored* colored = content->colored();
  if (colored == nullptr) return;
  const ItemColor color = colored->color();
  if (Remaining(color) <= 0) return;
  // Stays null when GetCurrentCounters has made no counter for this colour.
  TargetCounterColor* target = nullptr;
  if (auto it = colorCounters.find(color); it != colorCounters.end()) target = it->second.get();
  host::Ref<ColorCollectionGoal> self(this);
  // The count drops in the callback, not at launch. The callback carries the colour by value and
  // so needs nothing from the content, and Control runs after the decrement so that it sees the
  // new count.
  CollectionFlight::Launch(collectionEffect.get(), content, target, color, [self, color] {
    if (ColorCollectionGoal* goal = self.get()) {
      goal->colorTarget[color] -= 1;
      goal->Control();
    }
  });
}

TargetCounterColor* ColorCollectionGoal::CloneCounter(ItemColor color) {
  auto* clone = dynamic_cast<TargetCounterColor*>(GoalCounters::Clone(counter.get()));
  if (clone != nullptr) clone->SetColor(color);
  return clone;
}

std::vector<TargetCounter*> ColorCollectionGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  std::vector<TargetCounter*> result;
  // Emptied first, so that a colour whose clone fails keeps no counter from an earlier call.
  colorCounters = {};
  for (const auto& [color, left] : colorTarget) {
    (void)left;
    TargetCounterColor* clone = dynamic_cast<TargetCounterColor*>(GoalCounters::Clone(counter.get()));
    if (clone == nullptr) continue;
    clone->SetGoal(this);
    clone->SetColor(color);
    colorCounters[color] = host::Ref<TargetCounterColor>(clone);
    result.push_back(clone);
  }
  return result;
}

// Current reads the counts of the live goal, while this object supplies the counter template; the
// other types work from the design and the record and need no running goal.
std::vector<TargetCounter*> ColorCollectionGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                                    const LevelGoalInfo* info, PreviewType type) {
  std::vector<TargetCounter*> result;
  if (type == PreviewType::Current) {
    auto* live = dynamic_cast<ColorCollectionGoal*>(goal);
    if (live == nullptr) return result;
    for (const auto& [color, left] : live->colorTarget) {
      (void)left;
      TargetCounterColor* clone = CloneCounter(color);
      if (clone == nullptr) continue;
      clone->ReviewGoal(this);
      live->ShowValue(clone);
      result.push_back(clone);
    }
    return result;
  }
  if (design == nullptr) return result;
  std::vector<ItemColor> colors;
  for (const auto& [designColor, shown] : SessionInfo::GetMask(*design)) {
    (void)designColor;
    colors.push_back(shown);
  }
  const int n = GoalCounters::RecordInt(info, targetCount_parameter);
  // The shorter list decides: a count of 4 with 3 colours in the mask gives 3 counters.
  for (int i = 0; i < n && i < static_cast<int>(colors.size()); ++i) {
    TargetCounterColor* clone = CloneCounter(colors[static_cast<size_t>(i)]);
    if (clone == nullptr) continue;
    if (type == PreviewType::Target)
      clone->ShowValue(host::text::ToString(GoalCounters::RecordInt(info, CollectionSizeParameter(i))));
    else
      clone->Complete();
    result.push_back(clone);
  }
  return result;
}

// Counts at or below zero are done, and a goal with no colours is complete at once.
bool ColorCollectionGoal::IsComplete() {
  for (const auto& [color, left] : colorTarget) {
    (void)color;
    if (left > 0) return false;
  }
  return true;
}

void ColorCollectionGoal::ShowValue(TargetCounter* c) {
  auto* colorCounter = dynamic_cast<TargetCounterColor*>(c);
  if (colorCounter == nullptr) return;
  GoalCounters::ShowCount(*colorCounter, Remaining(colorCounter->color()));
}

// A slot is worth its content's destroy reward only while its colour is still wanted; otherwise it
// is worth 0.
int ColorCollectionGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)movingTo;
  if (slot == nullptr) return 0;
  const ItemColor color = slot->color();
  if (!ItemColorUtils::IsPhysicalColor(color) || Remaining(color) <= 0) return 0;
  ISlotContent* current = slot->GetCurrentContent();
  IDestroyable* d = current != nullptr ? current->destroyable() : nullptr;
  return d != nullptr ? d->destroyReward() : 0;
}

// Saves what is left, without the colours: counts of 12, 0 and 5 become "12,0,5". The position
// alone tells Deserialize the design index, so finished colours must keep their 0.
void ColorCollectionGoal::Serialize(pugi::xml_node xml) {
  std::string text;
  for (const auto& [color, left] : colorTarget) {
    (void)color;
    if (!text.empty()) text += ',';
    text += host::text::ToString(left);
  }
  xml.append_attribute(collectionSize_XMLattribute).set_value(text.c_str());
}

// "12,0,5" sets count_0 to 12, count_1 to 0, count_2 to 5 and the count to 3; empty text sets only
// the count, to 0.
void ColorCollectionGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  const std::string text = record_xml::Required(xml, collectionSize_XMLattribute, "ColorCollectionGoal");
  int parts = 0;
  if (!text.empty()) {
    std::string_view rest = text;
    while (true) {
      const size_t comma = rest.find(',');
      const std::string_view part = rest.substr(0, comma);
      info[CollectionSizeParameter(parts)].SetInt(
          record_xml::ParseInt(part, collectionSize_XMLattribute, "ColorCollectionGoal"));
      ++parts;
      // Must come before the prefix is removed: npos + 1 wraps to 0, which would remove nothing
      // and parse the last part forever.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  info[targetCount_parameter].SetInt(parts);
}
