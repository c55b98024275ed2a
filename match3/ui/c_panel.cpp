#include "match3/ui/c_panel.h"

#include <algorithm>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/time.h"

// Releases the panel's share of the animation count however its routine
// ends: run to its end, or cut short because the object was deactivated or
// destroyed. Without it one interrupted clip would keep the count above 0
// and every later page change would be refused.
class PlayingGuard {
 public:
  explicit PlayingGuard(CPanel& panel) : panel_(&panel) { panel_->SetPlaying(true); }
  ~PlayingGuard() {
    if (CPanel* p = panel_.get()) p->SetPlaying(false);
  }
  PlayingGuard(const PlayingGuard&) = delete;
  PlayingGuard& operator=(const PlayingGuard&) = delete;

 private:
  host::Ref<CPanel> panel_;
};

void CPanel::Awake() { anim(); }

void CPanel::OnEnable() { freez = false; }

host::Animation* CPanel::anim() {
  if (!anim_) anim_ = host::Ref<host::Animation>(gameObject().GetComponent<host::Animation>());
  return anim_.get();
}

void CPanel::SetPlaying(bool value) {
  if (_isPlaying == value) return;
  _isPlaying = value;
  uiAnimation += value ? 1 : -1;
}

void CPanel::SetVisible(bool visible, bool immediate) {
  host::GameObject& go = gameObject();
  if (go.activeSelf() == visible) return;
  currentClip.clear();
  std::string clip;
  if (visible) {
    go.SetActive(true);
    if (show.empty()) return;
    clip = show;
  } else {
    if (hide.empty()) {
      go.SetActive(false);
      return;
    }
    clip = hide;
  }
  currentClip = clip;
  // A panel under an inactive root cannot run a routine: it takes its final
  // pose at once, so a hidden panel still ends inactive.
  if (!immediate && go.activeInHierarchy()) {
    Play(clip);
    return;
  }
  if (host::Animation* a = anim()) {
    if (host::AnimationState* state = a->GetState(clip)) {
      state->SetEnabled(true);
      state->SetTime(state->length());
      a->Sample();
      state->SetEnabled(false);
    }
  }
  go.SetActive(visible);
}

void CPanel::Play(const std::string& clip) { StartRoutine(PlayClipRoutine(clip)); }

void CPanel::PlayClip(const std::string& clip) {
  if (!_isPlaying) Play(clip);
}

host::Routine CPanel::PlayClipRoutine(std::string clip) {
  PlayingGuard playing(*this);
  host::Ref<host::Animation> a(anim());
  if (a && a->Play(clip)) {
    a->GetState(clip)->SetTime(0.0f);
    // Real time, so panels animate while a page holds the game at a time scale of 0.
    for (;;) {
      // The player or the clip may have gone while the routine waited.
      host::AnimationState* state = a ? a->GetState(clip) : nullptr;
      if (!state || state->time() >= state->length()) break;
      state->SetEnabled(true);
      state->SetTime(state->time() + std::min(host::Time::UnscaledDeltaTime(), host::Time::MaximumDeltaTime()));
      a->Sample();
      state->SetEnabled(false);
      co_yield nullptr;
    }
    if (a) a->Stop();
  }
  SetPlaying(false);
  if (clip == hide) gameObject().SetActive(false);
}
