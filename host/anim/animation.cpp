/*
 * Plays curve clips on a tree of game objects and sends their timed events. SetCurve turns a
 * property name into a target and component once, so sampling works with numbers rather than text.
 * Update runs in a fixed order: advance the states and their fades, gather passed events, sample,
 * halt what finished, then send the events. Sampling blends the enabled states into one list of
 * sums and writes the object properties after that. States report enabling and disabling to the
 * component that owns them, whose count decides whether it gets updates.
 */
#include "host/anim/animation.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstddef>
#include <map>

#include "host/anim/clip_file.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/render/renderer.h"

namespace host {
namespace {

// Stored as a byte in AnimationClip::Binding and in Mix, and cast back before Apply.
enum class Target { Position, Scale, Euler, Color, Active, Enabled };

struct Property {
  Target target;
  int component;  // 0..3
};

// Splits a name into target and component index: "color.g" gives Color and 1, since g stands at
// index 1 of "rgba". "localPosition.w" fails because w is not in "xyz". On failure `out` is left
// untouched.
bool ParseProperty(std::string_view name, Property& out) {
  static const std::pair<std::string_view, Target> kPrefixes[] = {
      {"localPosition.", Target::Position}, {"localScale.", Target::Scale},
      {"localEulerAngles.", Target::Euler}, {"color.", Target::Color}};
  if (name == "active") {
    out = {Target::Active, 0};
    return true;
  }
  if (name == "enabled") {
    out = {Target::Enabled, 0};
    return true;
  }
  for (const auto& [prefix, target] : kPrefixes) {
    // Exactly one character must follow the prefix, so "color." and "color.rg" match nothing.
    if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) continue;
    const char c = name.back();
    const std::string_view letters = target == Target::Color ? "rgba" : "xyz";
    const auto at = letters.find(c);
    if (at == std::string_view::npos) return false;
    out = {target, static_cast<int>(at)};
    return true;
  }
  return false;
}

// Walks down one name at a time: "Arm/Hand" looks for Arm among the root's children, then Hand
// among Arm's. Among siblings of one name the first is taken, with no return to try the next. An
// empty path skips the loop and gives the root.
GameObject* FindPath(GameObject& root, std::string_view path) {
  Transform* t = &root.transform();
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    Transform* next = nullptr;
    for (int i = 0; i < t->childCount() && !next; ++i)
      if (t->GetChild(i).gameObject().name() == part) next = &t->GetChild(i);
    if (!next) return nullptr;
    t = next;
    start = end + 1;
  }
  return &t->gameObject();
}

// Vectors and colours are read whole, changed in one component and written back, so the components
// no curve drives keep their values.
void Apply(GameObject& go, const Property& p, float value) {
  Transform& t = go.transform();
  switch (p.target) {
    case Target::Position: {
      Vector3 v = t.localPosition();
      v[p.component] = value;
      t.SetLocalPosition(v);
      break;
    }
    case Target::Scale: {
      Vector3 v = t.localScale();
      v[p.component] = value;
      t.SetLocalScale(v);
      break;
    }
    case Target::Euler: {
      Vector3 v = t.localEulerAngles();
      v[p.component] = value;
      t.SetLocalEulerAngles(v);
      break;
    }
    case Target::Color:
      if (SpriteRenderer* r = go.GetComponent<SpriteRenderer>()) {
        Color c = r->color();
        c[p.component] = value;
        r->SetColor(c);
      }
      break;
    case Target::Active:
      // SetActive is called only on a real change, not again in every frame that samples the
      // curve.
      if (go.activeSelf() != (value > 0.5f)) go.SetActive(value > 0.5f);
      break;
    case Target::Enabled:
      for (Renderer* r : go.GetComponents<Renderer>()) r->SetEnabled(value > 0.5f);
      break;
  }
}

Property AsProperty(const AnimationClip::Binding& b) { return {static_cast<Target>(b.target), b.component}; }

// The clip time a state's time stands for.
float ClipTime(float time, float length, WrapMode mode) {
  // Written as a negated test so that a NaN length also ends here, along with 0, which would make
  // fmod return NaN.
  if (!(length > 0.0f)) return 0.0f;
  switch (mode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of the time, so a state playing backwards needs the shift: with length
      // 2, time -0.5 gives 1.5. A time of exactly 2 gives 0, the start of the next loop.
      float r = std::fmod(time, length);
      return r < 0.0f ? r + length : r;
    }
    case WrapMode::PingPong: {
      // One cycle is twice the length, and its second half runs back: with length 2, time 3 gives
      // 4 - 3 = 1. Negative times mirror the positive ones.
      float r = std::fmod(std::fabs(time), 2.0f * length);
      return r > length ? 2.0f * length - r : r;
    }
    default:
      return std::clamp(time, 0.0f, length);
  }
}

// Whether a time phase + k * period (any whole k; phase alone for a period
// of 0) lies in an advance from `from` to `to`: in [from, to) going forward,
// in (to, from] going back; with `closed` the far end counts too.
bool Passes(float from, float to, bool closed, float phase, float period) {
  if (from == to) return false;
  const bool forward = to > from;
  float t = phase;
  if (period > 0.0f) {
    if (forward) {
      // The first repeat at or after `from`: with from 1.5, to 2.5, phase 0.25 and period 2,
      // ceil(0.625) = 1 gives t = 2.25, which is passed. The line below makes up for rounding that
      // lands just short of `from`.
      t = phase + std::ceil((from - phase) / period) * period;
      if (t < from) t += period;
    } else {
      t = phase + std::floor((from - phase) / period) * period;
      if (t > from) t -= period;
    }
  }
  if (forward) return t >= from && (closed ? t <= to : t < to);
  return t <= from && (closed ? t >= to : t > to);
}

// The clip's events the state passed going from `from` to `to`; `finished`:
// a Once state reached its end (or its start, going back) in this advance.
void PassedEvents(const AnimationState& state, float from, float to, bool finished, WrapMode mode,
                  std::vector<AnimationEvent>& due) {
  const float length = state.length();
  for (const AnimationEvent& e : state.clip()->events()) {
    bool passed = false;
    if (length > 0.0f && mode == WrapMode::Loop) {
      // An advance longer than the clip still yields the event once, since the test asks only
      // whether some repeat lies inside.
      passed = Passes(from, to, false, e.time, length);
    } else if (length > 0.0f && mode == WrapMode::PingPong) {
      // Forth through the clip, then back.
      passed = Passes(from, to, false, e.time, 2.0f * length) ||
               Passes(from, to, false, 2.0f * length - e.time, 2.0f * length);
    } else {
      // Events beyond a length set by hand are dropped. `finished` closes the far end because a
      // state that ends has no later frame to pick up an event lying exactly there.
      passed = e.time <= length && Passes(from, to, finished, e.time, 0.0f);
    }
    if (passed) due.push_back(e);
  }
}

}  // namespace

// A set length of 0 counts as set. The events are kept sorted, so the last one is the latest.
float AnimationClip::length() const {
  if (length_ >= 0.0f) return length_;
  float end = 0.0f;
  for (const Binding& b : bindings_)
    if (!b.curve.keys().empty()) end = std::max(end, b.curve.keys().back().time);
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // A NaN time would break the sorted order that the search below and length() depend on.
  if (event.functionName.empty() || !std::isfinite(event.time) || event.time < 0.0f) {
    Log::Error("AnimationClip: AddEvent: an event needs a function name and a time of 0 or more; \"" +
               event.functionName + "\" is left out");
    return;
  }
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

bool AnimationClip::IsKnownProperty(std::string_view property) {
  Property p{};
  return ParseProperty(property, p);
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
  Property p{};
  if (!ParseProperty(property, p)) {
    Log::Error("AnimationClip: SetCurve: no property \"" + property + "\" can be animated");
    return;
  }
  // Raised for a replaced curve as well as a new one; Animation::Targets compares it to know when
  // its looked-up objects are stale.
  ++revision_;
  for (Binding& b : bindings_) {
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  }
  bindings_.push_back({std::move(path), std::move(property), std::move(curve), static_cast<std::uint8_t>(p.target),
                       static_cast<std::uint8_t>(p.component)});
}

// Looks every path up afresh and mixes nothing; when playing, Animation::Sample does the blending
// and keeps the lookups.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  for (const Binding& b : bindings_)
    if (GameObject* go = FindPath(root, b.path)) Apply(*go, AsProperty(b), b.curve.Evaluate(time));
}

// A state destroyed while playing must leave the owner's count, or the component would go on
// updating for it.
AnimationState::~AnimationState() {
  if (enabled_ && owner_ != nullptr) owner_->PlayingChanged(false);
}

void AnimationState::SetEnabled(bool e) {
  // The early return keeps the owner's count right: enabling twice must count once.
  if (e == enabled_) return;
  enabled_ = e;
  if (owner_ != nullptr) owner_->PlayingChanged(e);
}

// Starts paused to match a count of 0; PlayingChanged lifts the pause.
Animation::Animation() { PauseUpdate(true); }

Animation::~Animation() {
  // The states are destroyed after this body runs, and must not call back into a component being
  // torn down.
  for (auto& s : states_) s->owner_ = nullptr;
}

void Animation::PlayingChanged(bool started) {
  playing_ += started ? 1 : -1;
  // Acts only when the count goes from 0 to 1 or from 1 to 0; a second state starting makes it 2
  // and changes nothing.
  if (playing_ == (started ? 1 : 0)) PauseUpdate(!started);
}

float AnimationState::normalizedTime() const {
  const float len = length();
  return len > 0.0f ? time_ / len : 0.0f;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  if (!clip) {
    Log::Error("Animation: AddClip: no clip for \"" + name + "\"");
    return;
  }
  for (auto& s : states_) {
    if (s->name() == name) {
      // The old state is destroyed here, taking itself off the count if it was playing, and
      // pointers to it from GetState become invalid. The new one starts disabled at time 0.
      s = std::make_unique<AnimationState>(name, std::move(clip));
      Adopt(s);
      return;
    }
  }
  // States are held by pointer, so those handed out by GetState stay valid when the vector grows.
  Adopt(states_.emplace_back(std::make_unique<AnimationState>(name, std::move(clip))));
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
  clip_ = std::move(clip);
  // A state already under the clip's name is kept as it is, not replaced.
  if (clip_ && !GetState(clip_->name())) AddClip(clip_, clip_->name());
}

void Animation::Halt(AnimationState& state) {
  // Goes through SetEnabled, not the field, so that the owner's count follows. The weight is left
  // alone, which is why Play sets it again.
  state.SetEnabled(false);
  state.SetTime(0.0f);
  state.fadeTarget_ = -1.0f;
}

bool Animation::Play(std::string_view name) {
  AnimationState* state = GetState(name);
  // Checked before anything is halted, so an unknown name leaves the other states playing.
  if (!state) return false;
  for (auto& s : states_)
    if (s.get() != state && s->enabled()) Halt(*s);
  state->SetEnabled(true);
  state->SetWeight(1.0f);
  state->fadeTarget_ = -1.0f;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  if (!(fadeLength > 0.0f)) return Play(name);
  AnimationState* state = GetState(name);
  if (!state) return false;
  // Weight per second: a fade of 0.5 seconds gives 2. A state already at weight 0.4 covers the
  // remaining 0.6 in 0.3 seconds.
  const float rate = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (s.get() == state || !s->enabled()) continue;
    s->fadeTarget_ = 0.0f;
    s->fadeRate_ = rate;
  }
  // A state that is already playing, perhaps fading out, turns round from its present weight
  // instead of jumping to 0.
  if (!state->enabled()) {
    state->SetWeight(0.0f);
    state->SetEnabled(true);
  }
  state->fadeTarget_ = 1.0f;
  state->fadeRate_ = rate;
  return true;
}

bool Animation::Play() {
  if (!clip_) return false;
  // A clone copies the default clip, not the states made from it.
  if (!GetState(clip_->name())) AddClip(clip_, clip_->name());
  return Play(clip_->name());
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) Halt(*s);
}

void Animation::Stop() {
  for (auto& s : states_) Halt(*s);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) s->SetTime(0.0f);
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name() == name) return s->enabled();
  return false;
}

bool Animation::isPlaying() const { return playing_ > 0; }

// Never returns Default. With the state at Default, the clip at Loop and the component at Once,
// the result is Loop.
WrapMode Animation::EffectiveWrapMode(const AnimationState& state) const {
  if (state.wrapMode() != WrapMode::Default) return state.wrapMode();
  if (state.clip() && state.clip()->wrapMode() != WrapMode::Default) return state.clip()->wrapMode();
  return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

// The result runs parallel to the clip's bindings, with an empty Ref where a path found nothing,
// so one index serves both. The state must have a clip.
const std::vector<Ref<GameObject>>& Animation::Targets(AnimationState& state) {
  const AnimationClip& clip = *state.clip();
  const std::uint64_t shape = transform().shapeChangedAt();
  if (state.resolved_ && state.clipRevision_ == clip.revision() && state.shapeAt_ == shape) return state.targets_;
  state.targets_.clear();
  for (const auto& b : clip.bindings()) state.targets_.emplace_back(FindPath(gameObject(), b.path));
  state.resolved_ = true;
  state.clipRevision_ = clip.revision();
  state.shapeAt_ = shape;
  return state.targets_;
}

void Animation::Sample() {
  // At most one mix per binding; the list keeps its room from frame to frame,
  // and is held here while values are set, since setting one may run hooks.
  std::vector<Mix> mixes = std::move(mixes_);
  mixes.clear();
  for (const auto& s : states_) {
    // Skipping weights of 0 or less also keeps the division by the summed weight below from
    // dividing by 0.
    if (!s->enabled() || !s->clip() || !(s->weight() > 0.0f)) continue;
    const float t = ClipTime(s->time(), s->length(), EffectiveWrapMode(*s));
    const auto& bindings = s->clip()->bindings();
    const auto& targets = Targets(*s);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
      const auto& b = bindings[i];
      GameObject* go = targets[i].get();
      if (!go) continue;
      auto it = std::find_if(mixes.begin(), mixes.end(), [&](const Mix& m) {
        return m.target == go && m.property == b.target && m.component == b.component;
      });
      if (it == mixes.end()) it = mixes.insert(mixes.end(), Mix{go, b.target, b.component});
      it->sum += b.curve.Evaluate(t) * s->weight();
      // The sum is later divided by the total weight: value 2 at weight 1 and value 8 at weight
      // 0.5 give (2 + 4) / 1.5 = 4. A lone state therefore has full effect at any weight above 0.
      it->weight += s->weight();
    }
  }
  // A hook run by Apply may destroy this component; the list is handed back to mixes_ only if it
  // still exists.
  Ref<Animation> self(this);
  for (const Mix& m : mixes)
    Apply(*m.target, {static_cast<Target>(m.property), m.component}, m.sum / m.weight);
  if (self) mixes_ = std::move(mixes);
}

void Animation::OnEnable() {
  // When a state is already playing, enabling again does not call Play, which would halt the
  // others.
  if (playAutomatically_ && clip_ && !isPlaying()) Play();
}

void Animation::Update() {
  if (!isPlaying()) return;
  const float dt = Time::DeltaTime();
  // Halting waits until after Sample, since a halted state is disabled and would not be sampled at
  // its end.
  std::vector<AnimationState*> finished;
  std::vector<AnimationEvent> due;
  for (auto& s : states_) {
    if (!s->enabled()) continue;
    const float from = s->time();
    s->SetTime(from + dt * s->speed());
    const WrapMode mode = EffectiveWrapMode(*s);
    // The end counts when reached, the start only when gone below, so a state going backwards from
    // 0 ends on its first advance. A length of 0 ends at once.
    const bool ended = mode == WrapMode::Once && (s->time() >= s->length() || s->time() < 0.0f);
    if (s->fadeTarget_ >= 0.0f) {
      const float step = dt * s->fadeRate_;
      const float w = s->weight();
      const float to = s->fadeTarget_;
      // min and max stop the weight exactly on the target, so the equality test below is reliable:
      // 0.9 plus a step of 0.2 toward 1 gives 1.
      s->SetWeight(w < to ? std::min(to, w + step) : std::max(to, w - step));
      if (s->weight() == to) {
        s->fadeTarget_ = -1.0f;
        // A state that also ended is added further down, so it is listed once.
        if (to == 0.0f && !ended) finished.push_back(s.get());
      }
    }
    if (ended) finished.push_back(s.get());
    if (s->clip() && !s->clip()->events().empty()) PassedEvents(*s, from, s->time(), ended, mode, due);
  }
  Sample();
  // A finished clip shows its last frame, then stands rewound.
  for (AnimationState* s : finished) Halt(*s);
  if (due.empty()) return;
  // The receivers may stop, replace or destroy anything, this too.
  Ref<Animation> self(this);
  Ref<GameObject> object(&gameObject());
  for (const AnimationEvent& e : due) {
    // Tested before each send, as any receiver may have destroyed the component or its object.
    // `due` holds copies, so the events outlast a replaced clip.
    if (!self || !object) break;
    object->SendMessage(e.functionName, std::any(e.stringParameter));
  }
}

void RegisterAnimTypes(TypeRegistry& registry) {
  RegisterEnum<WrapMode>(registry, "WrapMode",
                         {{"Default", WrapMode::Default},
                          {"Once", WrapMode::Once},
                          {"Loop", WrapMode::Loop},
                          {"PingPong", WrapMode::PingPong},
                          {"ClampForever", WrapMode::ClampForever}});
  registry.Asset<AnimationClip>("AnimationClip", &ReadClip);
  // The fields are bound to the members, not to SetClip, so a clip filled in this way has no state
  // until Play() adds one.
  Reflect<Animation>(registry, "Animation", "Component")
      .Field("clip", &Animation::clip_)
      .Field("playAutomatically", &Animation::playAutomatically_)
      .Field("wrapMode", &Animation::wrapMode_);
}

}  // namespace host
