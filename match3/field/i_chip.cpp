#include "match3/field/i_chip.h"

#include <algorithm>
#include <cmath>

#include "core/live_content.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

using host::Vector3;

namespace {

// The project's motion settings, or their defaults without a project.
struct Motion {
  float acceleration = 20.0f;
  float maxVelocity = 17.0f;
  float startVelocity = 4.0f;
  float slotOffset = 0.7f;
  float explosionMultiplier = 1.0f;
};

Motion GetMotion() {
  Motion m;
  if (Project* p = Project::main()) {
    m.acceleration = p->chip_acceleration;
    m.maxVelocity = p->chip_max_velocity;
    m.startVelocity = p->chip_start_velosity;
    m.slotOffset = p->slot_offset;
    m.explosionMultiplier = p->explosion_multiplier;
  }
  return m;
}

bool IsZero(const Vector3& v) { return v == Vector3::Zero(); }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// One sub-step of the fall from local position p at speed v: far from the
// centre along the axes (diagonally when off on both), near it straight at it.
Vector3 FallMove(const Vector3& p, float v, float dt) {
  Vector3 d = -p;
  if (std::abs(p.x) > 0.1f) d.x = p.x < 0.0f ? 1.0f : -1.0f;
  if (std::abs(p.y) > 0.1f) d.y = p.y < 0.0f ? 1.0f : -1.0f;
  return (d.Normalized() * v) * dt;
}

// Whether a chip at local position p has reached its slot centre: it is
// within the arrival window, or its next sub-step would carry it across the
// centre and out of the window on the other side. A sub-step at full speed
// (17 / 60 at 60 frames per second) is longer than the window is wide
// (2 * sqrt(1 / 60)), so a chip could otherwise jump over the window, turn,
// jump back, and swing about its centre for ever.
bool Arrives(const Vector3& p, float v, float dt) {
  const float window = IChip::offsetThreshold * dt;
  if (p.SqrMagnitude() < window) return true;
  const Vector3 next = p + FallMove(p, v, dt);
  return Vector3::Dot(p, next) < 0.0f && next.SqrMagnitude() >= window;
}

// The board is settling (or being reshuffled): resting chips may be handed on.
bool BoardMoves() {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr) return false;
  PlayingMode mode = rule->GetMode();
  return mode == PlayingMode::Gravity || mode == PlayingMode::Shuffle;
}

}  // namespace

void IChip::OnEnable() {
  // Deactivating the object ends the routine; disabling only the component
  // does not, and the running routine waits while it is off.
  if (physics_ && host::RoutineScheduler::Main().IsRunning(physics_)) return;
  physics_ = StartRoutine(ChipPhysics());
}

void IChip::FallingFlag::NoteChanged(IChip& chip) {
  chip.NoteStateChanged();
  if (Slot* s = chip.slot()) s->NoteContentChanged();
}

void IChip::Initialize() {
  ISlotContent::Initialize();
  falling.Change(falling, true);
}

void IChip::OnKill() {
  falling.Change(falling, false);
  ISlotContent::OnKill();
}

bool IChip::RestWait::keepWaiting() {
  // Asked of every resting chip every frame: each state is read once.
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return true;
  // At its slot centre, unpushed: only its slot could hand it on, and only
  // while the board falls.
  Slot* s = chip_.slot();
  const bool inPlace = IsZero(chip_.impuls) && IsZero(transform_.localPosition()) && s != nullptr;
  if (inPlace) {
    const LevelRule* rule = session->rule.get();
    if (rule == nullptr) return true;
    const PlayingMode mode = rule->GetMode();
    if (mode != PlayingMode::Gravity) {
      // Only a move, a push, another slot or the board's mode changes that
      // (a booster's own mode is not followed: its chips are asked).
      if (rule->mode != PlayingMode::Booster) Sleep(*s, *rule);
      return true;
    }
  }
  // Frames without a running level, or while a destruction owns the chip,
  // are skipped by the routine anyway.
  if (!session->isPlaying || chip_.destroying()) return true;
  // A moving or pushed chip, or one without a slot, needs the routine's own
  // pass.
  if (!inPlace) return false;
  if (s->RefusesAgain(*session)) {
    reacted_ = false;
    return true;
  }
  reacted_ = s->GravityReaction();
  return !reacted_;
}

void IChip::RestWait::Sleep(const Slot& slot, const LevelRule& rule) {
  // Asked again after one of them ended: asleep from now on. The session is
  // no object, and a new one wakes every resting chip.
  const bool listed = asleep();
  FallAsleepWhileAlive(slot.lifeToken(), rule.lifeToken());
  if (listed) return;
  sleeper_ = sleepers_.size();
  sleepers_.push_back(this);
  transform_.SetWatcher(this);
  chip_.rest_ = this;
}

void IChip::RestWait::Rouse() {
  if (!asleep()) return;
  Wake();
  RestWait* last = sleepers_.back();
  sleepers_[sleeper_] = last;
  last->sleeper_ = sleeper_;
  sleepers_.pop_back();
  if (transform_.watcher() == this) transform_.SetWatcher(nullptr);
  if (chip_.rest_ == this) chip_.rest_ = nullptr;
}

void IChip::RestWait::RouseAll() {
  while (!sleepers_.empty()) sleepers_.back()->Rouse();
}

host::Routine IChip::ChipPhysics() {
  falling = false;
  host::Transform& t = transform();
  for (;;) {
    fallSlot_.reset();
    fallTime_ = 0.0f;
    // Waits a frame, and more while there is nothing to do: a resting chip
    // costs no pass of its own.
    RestWait rest(*this, t);
    co_await rest;
    if (!rest.reacted()) {
      SessionInfo* session = SessionInfo::current();
      if (session == nullptr || !session->isPlaying || destroying()) continue;
      Slot* s = slot();
      if (s == nullptr) {
        // A destruction under way owns the chip.
        if (!destroying()) Kill();
        co_return;
      }
      s->GravityReaction();
    }
    while (!IsZero(t.localPosition()) || !IsZero(impuls)) {
      falling = true;
      while (!enabled()) co_yield nullptr;
      while (!BoardMoves() && IsZero(impuls) && IsZero(t.localPosition())) co_yield nullptr;
      if (destroying()) break;
      if (IsZero(impuls)) {
        co_await FallStep();
      } else {
        const Vector3 before = t.localPosition();
        const Vector3 pushBefore = impuls;
        const float dt = host::Time::DeltaTime();
        ImpulsStep(dt);
        if (Overrun(before, pushBefore, dt)) Settle();
      }
      co_yield nullptr;
      // Down only when the chip stops: a flag dropped and raised again
      // within the pass would mark the neighbourhood changed every frame.
      if (IsZero(t.localPosition()) && IsZero(impuls)) falling = false;
    }
  }
}

host::Routine IChip::FallStep() {
  const Motion m = GetMotion();
  float dt = host::Time::DeltaTime();
  host::Transform& t = transform();
  if (velocity == 0.0f) velocity = m.startVelocity;
  velocity = std::min(velocity + m.acceleration * dt, m.maxVelocity);

  Vector3 local = t.localPosition();
  local.z = 0.0f;
  t.SetLocalPosition(local);
  const Vector3 before = local;
  float budget = velocity;
  // Long frames are cut into pieces of at most velocity / 40, so the slot is
  // asked to hand the chip on at every centre it crosses.
  while (budget > 0.0f) {
    float v = std::min({velocity * std::min(1.0f, 1.0f / (dt * 40.0f)), budget, 20.0f});
    budget -= v;
    Slot* s = slot();
    if (s != nullptr && Arrives(t.localPosition(), v, dt) && !s->GravityReaction()) {
      while (!IsZero(t.localPosition())) {
        const Vector3 from = t.localPosition();
        t.SetLocalPosition(Vector3::MoveTowards(from, Vector3::Zero(), dt * velocity));
        if (Overrun(from, impuls, dt)) {
          Settle();
          co_return;
        }
        co_yield nullptr;
        dt = host::Time::DeltaTime();
      }
      falling = false;
      velocity = 0.0f;
      if (toLand) {
        OnLand();
        toLand = false;
      }
      co_return;
    }
    const Vector3 p = t.localPosition();
    t.SetLocalPosition(p + FallMove(p, v, dt));
  }
  if (Overrun(before, impuls, dt)) Settle();
}

bool IChip::Overrun(const Vector3& before, const Vector3& pushBefore, float dt) {
  // Handed on to another slot: the fall goes on, and is timed afresh.
  Slot* s = slot();
  if (s != fallSlot_.get()) {
    fallSlot_ = host::Ref<Slot>(s);
    fallTime_ = 0.0f;
    return false;
  }
  // A frame without time moves nothing, and is no sign of a stuck chip.
  if (!(dt > 0.0f)) return false;
  fallTime_ += dt;
  const Vector3 now = transform().localPosition();
  if (!IsFinite(now) || !IsFinite(impuls)) return true;
  return (Same(now, before) && Same(impuls, pushBefore)) || fallTime_ > kMaxFallSeconds;
}

void IChip::Settle() {
  if (host::Application::IsDebugBuild()) {
    Slot* s = slot();
    host::Log::Warning("IChip: ChipPhysics: a chip that did not come to rest is settled in its slot " +
                       (s != nullptr ? s->position.ToString() : std::string("(none)")));
  }
  transform().SetLocalPosition(Vector3::Zero());
  impuls = Vector3::Zero();
  velocity = 0.0f;
  falling = false;
  fallTime_ = 0.0f;
  if (toLand) {
    OnLand();
    toLand = false;
  }
}

void IChip::ImpulsStep(float dt) {
  const Motion m = GetMotion();
  host::Transform& t = transform();
  if (Slot* s = slot(); s != nullptr && t.localPosition().SqrMagnitude() < m.slotOffset * 0.5f)
    s->GravityReaction();
  if (impuls.SqrMagnitude() > maxImpuls * maxImpuls) impuls = impuls.Normalized() * maxImpuls;
  t.SetPosition(t.position() + impuls * dt);
  t.SetPosition(t.position() - t.localPosition() * dt);
  impuls -= impuls * dt;
  impuls -= t.localPosition() * 90.0f * dt;
  impuls *= std::max(0.0f, 1.0f - 6.0f * dt);
  if (t.localPosition().SqrMagnitude() < dt && impuls.SqrMagnitude() < minImpuls * minImpuls)
    impuls = Vector3::Zero();
}

void IChip::Explode(const Vector3& center, float radius, float force) {
  if (!(radius > 0.0f)) return;
  const float k = GetMotion().explosionMultiplier * force;
  auto chips = Kestav::GameCore::ILiveContent::GetAll<IChip>([](IChip* c) { return c->isActiveContent(); });
  for (IChip* chip : chips) {
    Slot* s = chip->slot();
    if (s == nullptr || s->block() != nullptr) continue;
    Vector3 d = chip->transform().position() - center;
    float distance = d.Magnitude();
    if (distance > radius) continue;
    float fade = (radius - distance) / radius;
    Vector3 push = d * k * (fade * fade);
    push.z = 0.0f;
    chip->impuls += push;
    chip->WakeFromRest();
  }
}
