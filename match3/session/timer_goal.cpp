/*
 * Runs a level goal that counts down in seconds and is met when the level's other goals are.
 * SetInfo reads the start value and starts the Logic routine, which takes one second off per step
 * while the session is playing and refreshes the counters. Completion is latched in a flag that
 * IsFailed also reads, so a goal once met cannot fail afterwards.
 */
#include "match3/session/timer_goal.h"

#include "host/text/number_format.h"
#include "match3/session/goal_counters.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/level_rule.h"
#include "match3/session/record_xml.h"
#include "match3/session/session_info.h"
#include "match3/field/content_sound.h"

void TimerGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  (void)session;
  time = info[timer_parameter].Int();
  // The time is set first, because the routine counts down from it.
  StartRoutine(Logic());
}

// Minutes are not padded, seconds are: 75 gives "1:15", 65 gives "1:05" and 600 gives "10:00".
std::string TimerGoal::TimerFormat(int seconds) {
  if (seconds < 0) seconds = 0;
  const int rest = seconds % 60;
  return host::text::ToString(seconds / 60) + ":" + (rest < 10 ? "0" : "") + host::text::ToString(rest);
}

bool TimerGoal::IsComplete() {
  if (complete) return true;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return false;
  bool others = true;
  for (const auto& ref : session->GetGoals()) {
    // Skipping itself keeps the call from recursing without end. Empty references count as met, so
    // a level with no other goal is complete at the first question.
    ILevelGoal* goal = ref.get();
    if (goal != nullptr && goal != this && !goal->IsComplete()) others = false;
  }
  complete = others;
  return complete;
}

std::vector<TargetCounter*> TimerGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return GoalCounters::Current(*this, counter.get(), _counter);
}

std::vector<TargetCounter*> TimerGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                          const LevelGoalInfo* info, PreviewType type) {
  (void)design;
  std::vector<TargetCounter*> made = GoalCounters::Preview(*this, counter.get(), goal, type, 0);
  // The Target preview shows the time from the level record, formatted as a clock; other types
  // keep what GoalCounters::Preview gave them.
  if (type == PreviewType::Target)
    for (TargetCounter* c : made)
      if (c != nullptr) c->ShowValue(TimerFormat(GoalCounters::RecordInt(info, timer_parameter)));
  return made;
}

void TimerGoal::ShowValue(TargetCounter* c) {
  if (c == nullptr) return;
  // Asking here can itself latch the completion, so a counter refresh may be what finishes the
  // goal.
  if (IsComplete())
    c->Complete();
  else
    c->ShowValue(TimerFormat(time));
}

void TimerGoal::Serialize(pugi::xml_node xml) {
  xml.append_attribute("timer").set_value(host::text::ToString(time).c_str());
}

void TimerGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  info[timer_parameter].SetInt(record_xml::RequiredInt(xml, "timer", "TimerGoal"));
}

host::Routine TimerGoal::Logic() {
  co_await host::WaitSeconds{1.0f};
  for (;;) {
    // IsFailed comes first: once the time is out, IsComplete is not asked here, so goals met later
    // cannot turn the loss around through this line.
    if (IsFailed() || IsComplete()) {
      if (complete) {
        ForceUpdateCounters();
        co_return;
      }
      time = 0;
      // The loss waits for the board to come to rest.
      for (;;) {
        SessionInfo* session = SessionInfo::current();
        LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
        // Without a session or rule there is nobody to tell about the loss, and the routine ends.
        if (rule == nullptr) co_return;
        if (rule->GetMode() == PlayingMode::Wait) {
          rule->SetMode(PlayingMode::TargetChecking);
          co_return;
        }
        co_yield nullptr;
      }
    }
    // The clock stands still while the session is not playing; the routine keeps waking each
    // second to look again.
    if (SessionInfo* session = SessionInfo::current(); session != nullptr && session->isPlaying) {
      time -= 1;
      // Starting from 12, the step to 11 is silent, and the steps to 10 and below tick, the one to
      // 0 included.
      if (time <= kTickFrom) {
        if (ContentSound* player = sound.get()) player->Play("TickTock");
      }
      ForceUpdateCounters();
    }
    co_await host::WaitSeconds{1.0f};
  }
}
