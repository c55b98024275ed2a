/*
 * Gives the session's settings component its behaviour and tells the type registry about the
 * session's types. A Project instance seeds the shared colour mask when constructed and then
 * passes its frame hook on to a static event, so listeners need no pointer to it. The game events
 * are static too and outlive any level or Project, which is why one function empties them
 * together. The link getters choose by the platform at run time, and the registration function
 * pairs names with C++ members.
 */
#include "match3/session/project.h"

#include "match3/session/deep_level_edges.h"

#include "match3/session/goal_types.h"

#include "host/core/random.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "match3/field/slot_renderer.h"
#include "match3/session/control_assistant.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_assistant.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_extension.h"
#include "match3/session/level_rule_helper.h"
#include "match3/session/moves_counter.h"
#include "match3/session/item_counter.h"
#include "match3/session/session_assistant.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/score_bar.h"

// The seed is static, so constructing another Project replaces the value for everyone who reads
// it.
Project::Project() { NewRandomSeed(); }

// The integer upper bound is exclusive: 9 can be drawn, 998 is the highest result and 999 never
// comes up.
void Project::NewRandomSeed() { randomSeed = host::Random::Range(9, 999); }

// Listeners run inside this call. The event is shared but the hook belongs to an instance, so
// ticks stop when no Project is updated, and two updated instances would raise it twice a frame.
void Project::Update() { update.Raise(); }

void Project::OnDestroy() {
  // The goal counters' refresh action is reset here once the counters exist.
}

// The list is kept by hand: a game event added to the class must be added here too, or its
// listeners carry over into the next level. Code that wants events in every level has to subscribe
// again after this call.
void Project::ClearDelegates() {
  onReleaseStack.RemoveAll();
  onStartFillingStack.RemoveAll();
  onSlotContentDestroyed.RemoveAll();
  onSomeContentDestroyed.RemoveAll();
  onSlotContentPrepareToDestroy.RemoveAll();
  onChipCrush.RemoveAll();
  onStartWaitingNextMove.RemoveAll();
  onLevelCreate.RemoveAll();
  onLevelStart.RemoveAll();
  onLevelComplete.RemoveAll();
  onLevelEnd.RemoveAll();
  onLevelFailed.RemoveAll();
  onLevelClose.RemoveAll();
  onAllTargetsIsReached.RemoveAll();
  onScoreChanged.RemoveAll();
  onReachedTheStar.RemoveAll();
  onSuperMatch.RemoveAll();
  onStackCountChanged.RemoveAll();
  onSwapSuccess.RemoveAll();
  onHitSolution.RemoveAll();
  onPlayingModeChanged.RemoveAll();
}

// Only Android gets a store page here; iOS takes the default address, unlike in internalAppLink.
std::string Project::storeAppLink() const {
  if (host::Device::Runtime() == host::RuntimePlatform::Android)
    return std::string("https://store.grelm.example/apps/details?id=") + kApplicationIdentifier;
  return kDefaultWebAddress;
}

// These schemes are meant for the store application rather than a web page, so platforms without a
// case fall back to the web address.
std::string Project::internalAppLink() const {
  switch (host::Device::Runtime()) {
    case host::RuntimePlatform::IPhonePlayer:
      // iosAppID is a std::string, so the literal joins it directly; it comes from the scene
      // object's settings, not from a constant as on Android.
      return "itms-apps://store.grelm.example/app/id" + iosAppID;
    case host::RuntimePlatform::Android:
      return std::string("market://details?id=") + kApplicationIdentifier;
    default:
      return kDefaultWebAddress;
  }
}

// The strings are written separately from the C++ names, so renaming a member leaves its
// registered name unchanged until the string is edited as well.
void RegisterSessionTypes(host::TypeRegistry& registry) {
  // A new mode needs an entry here as well as in ModeName, whose spellings these match.
  host::RegisterEnum<PlayingMode>(registry, "PlayingMode",
                                  {{"NA", PlayingMode::NA},
                                   {"Wait", PlayingMode::Wait},
                                   {"Matching", PlayingMode::Matching},
                                   {"Gravity", PlayingMode::Gravity},
                                   {"Reaction", PlayingMode::Reaction},
                                   {"TargetChecking", PlayingMode::TargetChecking},
                                   {"Shuffle", PlayingMode::Shuffle},
                                   {"ResourceChecking", PlayingMode::ResourceChecking},
                                   {"Bonus", PlayingMode::Bonus},
                                   {"YouWin", PlayingMode::YouWin},
                                   {"YouLose", PlayingMode::YouLose},
                                   {"Booster", PlayingMode::Booster}});
  host::Reflect<Project>(registry, "Project", "Component")
      .Field("chip_acceleration", &Project::chip_acceleration)
      .Field("chip_max_velocity", &Project::chip_max_velocity)
      .Field("chip_start_velosity", &Project::chip_start_velosity)
      .Field("explosion_multiplier", &Project::explosion_multiplier)
      .Field("refilling_time", &Project::refilling_time)
      .Field("slot_offset", &Project::slot_offset)
      .Field("music_volume_max", &Project::music_volume_max)
      .Field("iosAppID", &Project::iosAppID);
  // Rules register under ILiveContent, not Component, and a concrete rule then names "LevelRule"
  // as its own base.
  host::Reflect<LevelRule>(registry, "LevelRule", "ILiveContent")
      .Field("movesOfferPrice", &LevelRule::movesOfferPrice)
      .Field("movesOfferCount", &LevelRule::movesOfferCount)
      .Field("slotRenderer", &LevelRule::slotRenderer)
      .Field("soundTrack", &LevelRule::soundTrack)
      .Field("scoreBonus", &LevelRule::scoreBonus);
  host::Reflect<LevelAssistant>(registry, "LevelAssistant", "Component");
  // The methods are registered by name next to the fields, so a changed method name must be
  // changed here too.
  host::Reflect<SessionAssistant>(registry, "SessionAssistant", "Component")
      .Field("save_sessions", &SessionAssistant::save_sessions)
      .Field("autoplayerTimeScale", &SessionAssistant::autoplayerTimeScale)
      .Field("timeScale", &SessionAssistant::timeScale)
      .Method("PlayNextLevel", &SessionAssistant::PlayNextLevel)
      .Method("RestartLevel", &SessionAssistant::RestartLevel)
      .Method("Quit", &SessionAssistant::Quit)
      .Method("Continue", &SessionAssistant::Continue);
  // The label is not registered as a field because Awake fetches it from the counter's own object.
  host::Reflect<MovesCounter>(registry, "MovesCounter", "Component");
  host::Reflect<ItemCounter>(registry, "ItemCounter", "Component").Field("itemID", &ItemCounter::itemID);
  host::Reflect<LevelRuleHelper>(registry, "LevelRuleHelper", "Component")
      .Field("IconSetIndices", &LevelRuleHelper::IconSetIndices);
  host::RegisterEnum<FilterByLevelRule::Actions>(
      registry, "FilterByLevelRule.Actions",
      {{"Activate", FilterByLevelRule::Actions::Activate}, {"Deactivate", FilterByLevelRule::Actions::Deactivate}});
  host::Reflect<FilterByLevelRule>(registry, "FilterByLevelRule", "Component")
      .Field("Filter", &FilterByLevelRule::Filter)
      .Field("Action", &FilterByLevelRule::Action)
      .Field("DefaultAction", &FilterByLevelRule::DefaultAction)
      .Field("FilteredObject", &FilterByLevelRule::FilteredObject);
  host::Reflect<ControlAssistant>(registry, "ControlAssistant", "Component")
      .Field("controlCamera", &ControlAssistant::controlCamera)
      .Field("isMobilePlatform", &ControlAssistant::isMobilePlatform);
  host::Reflect<GameCamera>(registry, "GameCamera", "Component");
  host::Reflect<ILevelGoal>(registry, "ILevelGoal", "ILiveContent");
  host::Reflect<ILevelExtension>(registry, "ILevelExtension", "ILiveContent");
  host::Reflect<DeepLevelEdges>(registry, "DeepLevelEdges", "ILiveContent")
      .Field("top", &DeepLevelEdges::top)
      .Field("bottom", &DeepLevelEdges::bottom);
  // Score and goal types have their own registration functions, called here so that one call to
  // this function covers them as well.
  RegisterScoreTypes(registry);
  RegisterGoalTypes(registry);
}
