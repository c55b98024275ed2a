#pragma once

#include "core/live_content.h"
#include "host/core/routine.h"
#include "match3/field/item_color.h"

// Base of the board's short-lived visual objects: made from a template,
// positioned and aimed by their creator, started once, and killed by
// themselves once complete. Clips and sounds are played by logical name on
// the effect's object (its animator and sound components, when it has them).
class IEffect : public Kestav::GameCore::ILiveContent {
 public:
  // Kill the effect when it reports completion.
  bool killAfterLifetime = true;
  // Set by the first Play.
  bool isStarted = false;

  // An effect nobody started starts by itself on its first frame.
  void Start() override { Play(); }

  // Starts the effect; later calls do nothing.
  void Play();
  // Gives every colour setter below the effect, inactive ones included, the colour.
  void Repaint(ItemColor color);

  virtual bool IsComplete() = 0;
  virtual void Launch() = 0;

 protected:
  IEffect() = default;

 private:
  host::Routine KillWhenComplete();
};
