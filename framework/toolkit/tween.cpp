#include "framework/toolkit/tween.h"

#include "framework/toolkit/tween_target.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

using host::Vector3;

// ---- BezierLine ---------------------------------------------------------------

Vector3 BezierLine::GetPointAtTime(float t) const {
  float u = 1.0f - t;
  return p0 * (u * u * u) + (p0 + h0) * (3.0f * u * u * t) + (p1 + h1) * (3.0f * u * t * t) +
         p1 * (t * t * t);
}

// ---- Tween: construction --------------------------------------------------------

Tween::Tween(TargetParts targetPart) : TargetPart(targetPart), Filter(GetFilterOfTargetPart(targetPart)) {}

Tween::Tween(const Tween& other)
    : Type(other.Type),
      Target(other.Target),
      TargetPart(other.TargetPart),
      Position3(other.Position3),
      Speed3(other.Speed3),
      MoveTime(other.MoveTime),
      MoveUpValue(other.MoveUpValue),
      MoveDownValue(other.MoveDownValue),
      AccUp(other.AccUp),
      AccDown(other.AccDown),
      AccPP(other.AccPP),
      MoveTimer(other.MoveTimer),
      SpeedMax(other.SpeedMax),
      Target3(other.Target3),
      NearDistance(other.NearDistance),
      Filter(other.Filter),
      ReciprocRatio(other.ReciprocRatio),
      Param1(other.Param1),
      Param2(other.Param2),
      bezierLine(other.bezierLine ? std::make_unique<Common::BezierLine>(*other.bezierLine) : nullptr) {}

Tween& Tween::operator=(const Tween& other) {
  if (this != &other) {
    Tween copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Tween::~Tween() = default;

int Tween::GetFilterOfTargetPart(TargetParts targetPart) {
  switch (targetPart) {
    case TargetParts::OnChange: return 0;
    case TargetParts::Position:
    case TargetParts::LocalPosition:
    case TargetParts::Rotation:
    case TargetParts::LocalRotation:
    case TargetParts::LocalScale:
    case TargetParts::SpriteColor: return 3;
    case TargetParts::SpriteTransparency:
    case TargetParts::OrthoCameraHeight: return 1;
    case TargetParts::OrthoCameraCenter: return 2;
  }
  return 0;
}

// ---- Tween: curve views ---------------------------------------------------------

Vector3 Tween::BezierStart3() const { return bezierLine ? bezierLine->p0 : Vector3::Zero(); }
void Tween::SetBezierStart3(const Vector3& value) {
  if (bezierLine) bezierLine->p0 = value;
}
Vector3 Tween::BezierEnd3() const { return bezierLine ? bezierLine->p1 : Vector3::Zero(); }
void Tween::SetBezierEnd3(const Vector3& value) {
  if (bezierLine) bezierLine->p1 = value;
}
Vector3 Tween::BezierHandleToStart3() const { return bezierLine ? bezierLine->h0 : Param1; }
void Tween::SetBezierHandleToStart3(const Vector3& value) {
  Param1 = value;
  if (bezierLine) bezierLine->h0 = value;
}
Vector3 Tween::BezierHandleToEnd3() const { return bezierLine ? bezierLine->h1 : Param2; }
void Tween::SetBezierHandleToEnd3(const Vector3& value) {
  Param2 = value;
  if (bezierLine) bezierLine->h1 = value;
}

bool Tween::IsMoving() const {
  int count = Filter < 3 ? Filter : 3;
  for (int i = 0; i < count; ++i) {
    if (Position3[i] != Target3[i]) return true;
  }
  return false;
}

// ---- Tween: operations -----------------------------------------------------------

void Tween::Set(float value) {
  Set(Vector3(value, 0.0f, 0.0f));
  Filter = 1;
}

void Tween::Set(const host::Vector2& value) {
  Set(Vector3(value.x, value.y, 0.0f));
  Filter = 2;
}

void Tween::Set(const Vector3& value) {
  Position3 = value;
  Target3 = value;
  Speed3 = Vector3::Zero();
  Filter = 3;
  MoveTimer = 0.0f;
  if (Type == Types::BezierLine && bezierLine) {
    bezierLine->p0 = value;
    bezierLine->p1 = value;
  }
}

void Tween::Set(const Tween& other) {
  if (&other == this) return;
  if (!Target) Target = other.Target;
  Position3 = other.Position3;
  Speed3 = other.Speed3;
  SetPath(other);
  if (other.Type == Types::BezierLine && bezierLine) {
    bezierLine->p0 = Position3;
    bezierLine->p1 = Target3;
  }
}

void Tween::SetPath(const Tween& other) {
  if (&other == this) return;
  Type = other.Type;
  TargetPart = other.TargetPart;
  MoveTime = other.MoveTime;
  MoveUpValue = other.MoveUpValue;
  MoveDownValue = other.MoveDownValue;
  AccUp = other.AccUp;
  AccDown = other.AccDown;
  AccPP = other.AccPP;
  SpeedMax = other.SpeedMax;
  NearDistance = other.NearDistance;
  Filter = other.Filter;
  Param1 = other.Param1;
  Param2 = other.Param2;
  if (other.bezierLine) bezierLine = std::make_unique<Common::BezierLine>(*other.bezierLine);
}

void Tween::CleanUpByFilter(Vector3& target) {
  if (Filter <= 0) {
    Position3 = Vector3::Zero();
    target = Vector3::Zero();
  } else if (Filter == 1) {
    Position3.y = Position3.z = 0.0f;
    target.y = target.z = 0.0f;
  } else if (Filter == 2) {
    Position3.z = 0.0f;
    target.z = 0.0f;
  }
}

float Tween::GetEasedTime() const {
  float moveTime = MoveTime > 0.0f ? MoveTime : MoveTimeDefault;
  float t = moveTime > 0.0f ? host::Mathf::Clamp01(MoveTimer / moveTime) : 1.0f;
  return (1.0f - host::Mathf::Cos(host::Mathf::PI * t)) * 0.5f;
}

void Tween::MoveBegin(Vector3 target) {
  CleanUpByFilter(target);
  if (Type == Types::Nope) {
    Position3 = Target3;
    Speed3 = Vector3::Zero();
    return;
  }
  Target3 = target;
  MoveTimer = 0.0f;
  switch (Type) {
    case Types::SmoothNormal:
    case Types::SmoothReciproc: {
      if (MoveTime > 0.0f) {
        Vector3 coasting = Position3 + Speed3 * MoveTime;
        float d = (GetCorrected(target) - GetCorrected(coasting)).Magnitude();
        if (d < NearDistance) {
          MoveEnd(target);
          return;
        }
        float half = MoveTime * 0.5f;
        float cruise = 2.0f * d / MoveTime;
        float up = MoveUpValue >= 0.0f ? MoveUpValue : half;
        AccUp = up > 0.0f ? cruise / up : 0.0f;
        float down = MoveDownValue >= 0.0f ? MoveDownValue : half;
        AccDown = down > 0.0f ? cruise / down : 0.0f;
      } else {
        float d = (GetCorrected(target) - GetCorrected(Position3)).Magnitude();
        if (d < NearDistance) {
          MoveEnd(target);
          return;
        }
        AccUp = MoveUpValue;
        AccDown = MoveDownValue;
      }
      break;
    }
    case Types::BezierLine:
      if (!bezierLine) bezierLine = std::make_unique<Common::BezierLine>();
      bezierLine->p0 = Position3;
      bezierLine->p1 = Target3;
      bezierLine->h0 = Param1;
      bezierLine->h1 = Param2;
      break;
    case Types::SmoothLerp:
      Param1 = Position3;
      Speed3 = Vector3::Zero();
      break;
    case Types::Nope:
      break;
  }
}

Vector3 Tween::Move(Vector3 target, float deltaTime) {
  CleanUpByFilter(target);
  MoveTimer += host::Time::DeltaTime();
  switch (Type) {
    case Types::SmoothLerp: {
      float a = GetEasedTime();
      Position3 = Vector3::LerpUnclamped(Param1, Target3, a);
      if (a >= 1.0f) MoveEnd(target);
      break;
    }
    case Types::BezierLine: {
      if (!bezierLine) {
        // MoveBegin builds the curve; without it there is no path to follow.
        host::Log::Error("Tween: Move: no curve for the Bezier law, MoveBegin was not called");
        MoveEnd(target);
        break;
      }
      bezierLine->p1 = target;
      float a = GetEasedTime();
      Position3 = bezierLine->GetPointAtTime(a);
      if (a >= 1.0f) MoveEnd(target);
      break;
    }
    case Types::Nope:
      MoveEnd(target);
      break;
    case Types::SmoothNormal:
    case Types::SmoothReciproc:
      StepSmooth(target, deltaTime);
      break;
  }
  return Position3;
}

void Tween::StepSmooth(const Vector3& target, float deltaTime) {
  Vector3 c = GetCorrected(Position3);
  Vector3 g = GetCorrected(target);
  Vector3 diff = g - c;
  float dist = diff.Magnitude();
  Vector3 dir = (dist >= NearDistance && dist > 0.0f) ? diff / dist : Vector3::Zero();
  Vector3 oldSpeed = Speed3;
  float v = Vector3::Dot(oldSpeed, dir);

  if (dist < NearDistance) {
    MoveEnd(target);
    return;
  }
  if (AccUp < 0.0f && SpeedMax < 0.0f) {
    MoveEnd(target);
    return;
  }
  if (deltaTime <= 0.0f) return;

  if (AccUp >= 0.0f) {
    v += AccUp * deltaTime;
    if (SpeedMax > 0.0f && v > SpeedMax) v = SpeedMax;
  } else if (SpeedMax > 0.0f) {
    v = SpeedMax;
  }
  if (AccDown > 0.0f) v = host::Mathf::Min(v, 0.5f * host::Mathf::Sqrt(2.0f * dist * AccDown));

  float step = v * deltaTime;
  if (step > dist - NearDistance) {
    MoveEnd(target);
    return;
  }

  Vector3 next = c + dir * step;
  Vector3 speed = dir * v;
  // A sideways speed left from an earlier move toward another target fades
  // out by AccPP instead of being dropped, so a retargeted move curves.
  if (Filter >= 2 && dir != Vector3::Zero()) {
    Vector3 across = oldSpeed - dir * Vector3::Dot(oldSpeed, dir);
    if (Filter == 2) across.z = 0.0f;
    Vector3 side = across.Normalized();
    if (side != Vector3::Zero()) {
      float s = Vector3::Dot(oldSpeed, side);
      float sNew = AccPP >= 0.0f ? host::Mathf::Max(0.0f, s - AccPP * deltaTime) : 0.0f;
      next = next + side * ((s + sNew) * 0.5f * deltaTime);
      speed = speed + side * sNew;
    }
  }
  Speed3 = speed;
  Position3 = GetCorrected(next);
  Target3 = target;
}

void Tween::MoveEnd(const Vector3& target) {
  Position3 = target;
  Target3 = target;
  Speed3 = Vector3::Zero();
  if (Type == Types::BezierLine && bezierLine) {
    bezierLine->p0 = target;
    bezierLine->p1 = target;
  }
}

float Tween::GetCorrected(float value) const {
  if (Type != Types::SmoothReciproc || value == 0.0f) return value;
  return ReciprocRatio / value;
}

Vector3 Tween::GetCorrected(const Vector3& value) const {
  return {GetCorrected(value.x), GetCorrected(value.y), GetCorrected(value.z)};
}

}  // namespace Zelvo::Common
