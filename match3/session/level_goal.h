#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/live_content.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/session/target_counter.h"

namespace host {
struct TypeInfo;
}
class ContentSound;

class LevelDesign;
class LevelGoalInfo;
class SessionInfo;
class Slot;
class ISlotContent;

// Which way a deep level's visible window travels for a goal.
enum class DeepLevelDirection : int { Down = 0, Up = 1 };

// A goal that steers the window of a deep level.
class IDeepLevelGoal {
 public:
  virtual ~IDeepLevelGoal() = default;
  virtual DeepLevelDirection GetDirection() = 0;
  // Rows by which the window should move now (negative: down).
  virtual int ChangeDeepIndex() = 0;
};

// Marks the default kind of its family.
class IDefault {
 public:
  virtual ~IDefault() = default;
};

// Base of the level goals: one live goal object per goal record of the
// running design, made when the running level is baked. The base keeps the
// counters of the HUD and the event that refreshes them; the kinds count.
// The base answers like a goal without a condition (complete, never failed,
// no counters) so that a plain goal template still makes a playable level.
class ILevelGoal : public Kestav::GameCore::ILiveContent {
 public:
  using PreviewType = TargetPanelPreview::PreviewType;
  static constexpr const char* postfix = "Goal";

  // The live counters that receive updates; destroyed ones are dropped by Control.
  std::vector<host::Ref<TargetCounter>> counters;
  // The event that triggers Control (GetControlEvent), or none.
  host::Event<>* control = nullptr;
  // The goal object's own sound player, taken at Initialize; the kinds play
  // their sounds through it.
  host::Ref<ContentSound> sound;

  // Takes the control event and listens to it. Baking runs it twice (once
  // when the goal is emitted, once when every goal exists); Control is
  // repeatable, so listening twice does no harm.
  void Initialize() override;

  virtual bool IsComplete() { return true; }
  virtual bool IsFailed() { return false; }
  virtual host::Event<>* GetControlEvent() { return nullptr; }
  // New live counters for the running level's HUD.
  virtual std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session);
  // New counters for a preview: called on the template (Target, Complete)
  // or on the live goal (Current).
  virtual std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                         const LevelGoalInfo* info, PreviewType type);
  // Reads the record's parameters; empty in the base.
  virtual void SetInfo(LevelGoalInfo& info, SessionInfo* session);
  // Writes the goal's current value into the counter, or completes it.
  virtual void ShowValue(TargetCounter* counter);
  // How much destroying the content of `slot` helps this goal now (>= 0).
  virtual int GetAssess(Slot* slot, Slot* movingTo);
  // The goal's progress as attributes of its element of the saved level.
  virtual void Serialize(pugi::xml_node xml);
  // Called on the template during a restore: the saved attributes become
  // parameters of the fresh record.
  virtual void Deserialize(pugi::xml_node xml, LevelGoalInfo& info);
  // Whether the goal counts this content; a collection goal counts only
  // contents of exactly its target's kind. Used by SessionInfo::GetGoal.
  virtual bool AcceptsContent(const ISlotContent& content) const {
    (void)content;
    return true;
  }

  void SubsribeToUpdate(TargetCounter* counter);
  // Drops destroyed counters, shows the value in every incomplete one and,
  // once the goal is complete, stops listening to the control event.
  void Control();
  void ForceUpdateCounters() { Control(); }

  // For tools that list goal kinds; the game itself never asks. A goal kind
  // is a type registered (in the main type registry) as deriving from
  // ILevelGoal. Its name without the ending "Goal", with a space before every
  // capital letter but the first ("ColorCollectionGoal" -> "Color
  // Collection"); empty for a type that is no goal kind.
  static std::string GetName(const host::TypeInfo* type);
  // The first goal kind registered under that class name, or none.
  static const host::TypeInfo* GetModeByName(std::string_view name);

 private:
  std::vector<host::Connection> controlConnections_;
};
