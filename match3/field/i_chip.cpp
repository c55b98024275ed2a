#include "match3/field/i_chip.h"

#include <algorithm>
#include <cmath>

#include "core/live_content.h"
#include "host/core/time.h"
#include "host/core/transform.h"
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

host::Routine IChip::ChipPhysics() {
  falling = false;
  host::Transform& t = transform();
  for (;;) {
    co_yield nullptr;
    SessionInfo* session = SessionInfo::current();
    if (session == nullptr || !session->isPlaying || destroying()) continue;
    Slot* s = slot();
    if (s == nullptr) {
      // A destruction under way owns the chip.
      if (!destroying()) Kill();
      co_return;
    }
    s->GravityReaction();
    while (!IsZero(t.localPosition()) || !IsZero(impuls)) {
      falling = true;
      while (!enabled()) co_yield nullptr;
      while (!BoardMoves() && IsZero(impuls) && IsZero(t.localPosition())) co_yield nullptr;
      if (destroying()) break;
      if (IsZero(impuls))
        co_await FallStep();
      else
        ImpulsStep(host::Time::DeltaTime());
      co_yield nullptr;
      falling = false;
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
  float budget = velocity;
  // Long frames are cut into pieces of at most velocity / 40, so the slot is
  // asked to hand the chip on at every centre it crosses.
  while (budget > 0.0f) {
    float v = std::min({velocity * std::min(1.0f, 1.0f / (dt * 40.0f)), budget, 20.0f});
    budget -= v;
    Slot* s = slot();
    if (s != nullptr && t.localPosition().SqrMagnitude() < offsetThreshold * dt && !s->GravityReaction()) {
      while (!IsZero(t.localPosition())) {
        t.SetLocalPosition(Vector3::MoveTowards(t.localPosition(), Vector3::Zero(), dt * velocity));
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
    // Far from the centre the chip moves along the axes, near it straight at it.
    const Vector3 p = t.localPosition();
    Vector3 d = -p;
    if (std::abs(p.x) > 0.1f) d.x = p.x < 0.0f ? 1.0f : -1.0f;
    if (std::abs(p.y) > 0.1f) d.y = p.y < 0.0f ? 1.0f : -1.0f;
    d = d.Normalized() * v;
    t.SetLocalPosition(p + d * dt);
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
  }
}

bool IChip::AnyFalling() {
  return Kestav::GameCore::ILiveContent::Contains<IChip>([](IChip* c) { return c->falling; });
}
