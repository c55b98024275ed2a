#pragma once

#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "match3/session/playing_mode.h"
#include "match3/ui/event.h"

class ISlotContent;
class HitContext;
class Slot;
namespace host {
class TypeRegistry;
}

// The kit's settings component and its hub of game events. The settings are
// read through Project::main(); the events are static, live as long as the
// process, and lose every listener at the end of each level (ClearDelegates).
class Project : public Kestav::GameCore::SingletonAssistant<Project> {
 public:
  // ---- Settings (set on the scene object) ----------------------------------
  float chip_acceleration = 20.f;   // field units per second squared
  float chip_max_velocity = 17.f;   // field units per second
  float chip_start_velosity = 4.f;  // field units per second
  float explosion_multiplier = 1.f;
  int refilling_time = 30;          // minutes until one life is refilled
  static constexpr float kDefaultSlotOffset = 0.7f;
  float slot_offset = kDefaultSlotOffset;  // world distance between neighbouring slot centres
  float music_volume_max = 0.4f;
  std::string iosAppID;

  // ---- Statics -------------------------------------------------------------
  // The running project's slot offset, or the default when the scene has no project.
  static float SlotOffset() {
    const Project* project = main();
    return project != nullptr ? project->slot_offset : kDefaultSlotOffset;
  }
  // Seed of the session's colour mask: drawn from 9..998 when a Project is
  // created and at every level selection.
  static inline int randomSeed = 0;
  // Invoked once per frame by Project's per-frame hook; not cleared by ClearDelegates.
  static inline host::Event<> update;

  // ---- Game events ---------------------------------------------------------
  static inline Event<const std::vector<Slot*>&> onReleaseStack;
  static inline host::Event<> onStartFillingStack;
  static inline Event<ISlotContent*> onSlotContentDestroyed;
  static inline host::Event<> onSomeContentDestroyed;
  static inline Event<ISlotContent*> onSlotContentPrepareToDestroy;
  static inline host::Event<> onChipCrush;
  static inline host::Event<> onStartWaitingNextMove;
  static inline host::Event<> onLevelCreate;
  static inline host::Event<> onLevelStart;
  static inline host::Event<> onLevelComplete;
  static inline host::Event<> onLevelEnd;
  static inline host::Event<> onLevelFailed;
  static inline host::Event<> onLevelClose;
  static inline host::Event<> onAllTargetsIsReached;
  static inline host::Event<> onScoreChanged;
  static inline host::Event<> onReachedTheStar;
  static inline host::Event<> onSuperMatch;
  static inline host::Event<> onStackCountChanged;
  static inline host::Event<> onSwapSuccess;
  static inline Event<const HitContext&> onHitSolution;
  static inline Event<PlayingMode> onPlayingModeChanged;

  Project();

  void Update() override;
  void OnDestroy() override;

  // Removes every listener of every game event above (not of `update`).
  static void ClearDelegates();
  // A fresh colour-mask seed in 9..998 from the engine's random numbers.
  static void NewRandomSeed();

  // The application's page in the platform's store (Android), else the
  // default web address.
  std::string storeAppLink() const;
  // The store application's link on iOS and Android, else the default web address.
  std::string internalAppLink() const;

  static constexpr const char* kApplicationIdentifier = "com.grelm.game";
  static constexpr const char* kDefaultWebAddress = "https://grelm.example/";
};

// Registers the session's components (Project, LevelRule, ILevelGoal,
// ILevelExtension) with their fields.
void RegisterSessionTypes(host::TypeRegistry& registry);
