#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class Animation;
}

// One panel of the interface: a scene object shown and hidden with its show
// and hide clips. The static count of running clip routines lets the page
// manager refuse page changes while anything animates.
class CPanel : public host::Component {
 public:
  // Panels whose clip routine runs now.
  static inline int uiAnimation = 0;

  // A frozen panel stays as it is when another page is shown; cleared each
  // time the panel's object becomes active.
  bool freez = false;
  // Clip names; empty for none.
  std::string hide;
  std::string show;
  // The clip chosen by the last visibility change.
  std::string currentClip;

  CPanel() = default;

  bool isPlaying() const { return _isPlaying; }

  void SetVisible(bool visible, bool immediate);
  // Starts the clip routine at once, even when one already runs.
  void Play(const std::string& clip);
  // Starts the clip routine only when none runs on this panel.
  void PlayClip(const std::string& clip);

  // The object's clip animation player (nullptr when it has none).
  host::Animation* anim();

  void Awake() override;
  void OnEnable() override;

 private:
  friend class PlayingGuard;
  void SetPlaying(bool value);
  host::Routine PlayClipRoutine(std::string clip);

  bool _isPlaying = false;
  host::Ref<host::Animation> anim_;
};
