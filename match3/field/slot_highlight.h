#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/int2.h"
#include "core/live_content.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot_renderer.h"

// A tutorial overlay over a set of cells: it redraws its slot mesh over
// exactly those cells, plays "Show", and hides again as soon as the player's
// next move uses up a move or the tutorial changes its input limit. Clips
// are played through the object's content animator.
class SlotHighlight : public Kestav::GameCore::ILiveContent, public IAnimated {
 public:
  using int2 = Kestav::GameCore::int2;

  // The slot mesh of the same object, found at Initialize.
  host::Ref<SlotRenderer> renderer;
  // Whether showing starts the automatic hiding.
  bool autohide = true;
  bool hidden = true;

  void Initialize() override;
  std::vector<std::string> GetAnimationNames() override;

  // Covers the cells (the list is shared with the slot mesh), plays "Show"
  // and waits for it, then starts the automatic hiding when `autohide` is set.
  virtual host::Routine Show(std::shared_ptr<std::vector<int2>> slots);
  // When shown: plays "Hide", waits, empties the mesh. Then kills the
  // overlay when asked to.
  virtual host::Routine Hide(bool kill);
  // Waits until the moves left change or the input limit changes or goes,
  // then hides.
  virtual host::Routine Autohide();

  bool IsShown() const { return !hidden; }
  void HideAndKill();
};
