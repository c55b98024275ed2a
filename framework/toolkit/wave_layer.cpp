/*
 * Turns a set of drifting pickers into one oscillating value and a point on a circle, optionally
 * shaped by two other layers. Components() takes the current picks and applies the followed layer
 * to them; Value() builds the wave from that result, then applies whole-value following and
 * mixing. Both recurse into linked layers, so the links must not form a circle, which FindLink and
 * CopyTo check through IsReachedFrom. LoadWave resolves the links and hands out the random list
 * before the first picks. After that UpdateWave moves the state, while reads compute afresh on
 * each call.
 */
#include "framework/toolkit/wave_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/toolkit/toolkit_math.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

namespace {
constexpr float kPi = 3.14159265358979f;

// Ratio 0 leaves own unchanged in both helpers, since 0 and 1 are the neutral values. With own 2,
// other 4 and ratio 0.5, Add gives 2 + 2 = 4 and Multiply 2 * 2.5 = 5.
float Add(float own, float other, float ratio) { return own + host::Mathf::Lerp(0.0f, other, ratio); }
float Multiply(float own, float other, float ratio) { return own * host::Mathf::Lerp(1.0f, other, ratio); }
}  // namespace

// Loading, updating and changing the random list go through this list, so a picker left out of it
// would neither receive Random nor move.
template <class F>
void WaveLayer::ForEachPicker(F&& f) {
  for (ValuePicker* p : {&Length, &Radius, &Offset, &Angle, &AngleStep, &FollowRatio, &MixingRatio}) f(*p);
}

void WaveLayer::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadWave();
}

bool WaveLayer::IsReachedFrom(const WaveLayer* from) const {
  std::vector<const WaveLayer*> pending{from};
  std::vector<const WaveLayer*> seen;
  // Walks both links of each layer. The seen list keeps a layer reached by two ways from being
  // expanded twice and ends the walk on a circle.
  while (!pending.empty()) {
    const WaveLayer* layer = pending.back();
    pending.pop_back();
    if (!layer) continue;
    if (layer == this) return true;
    if (std::find(seen.begin(), seen.end(), layer) != seen.end()) continue;
    seen.push_back(layer);
    pending.push_back(layer->mFollowedLayer.get());
    pending.push_back(layer->mMixingLayer.get());
  }
  return false;
}

WaveLayer* WaveLayer::FindLink(host::Ref<host::GameObject>& linkObject, const std::string& linkName) {
  if (!linkObject && linkName.empty()) return nullptr;
  if (!linkObject) linkObject = &gameObject();
  WaveLayer* found = nullptr;
  for (WaveLayer* layer : linkObject->GetComponents<WaveLayer>()) {
    const std::string& name = layer->ID.empty() ? layer->gameObject().name() : layer->ID;
    if (linkName.empty() || name == linkName) {
      found = layer;
      break;
    }
  }
  if (!found || found == this) return nullptr;
  // Loading comes before the circle test, because the other layer sets its own links while it
  // loads. The reference is checked afterwards in case loading destroyed the layer.
  host::Ref<WaveLayer> keep(found);
  found->LoadComponent();
  // A link that would lead back here is left empty: the value would depend on itself.
  if (!keep || IsReachedFrom(keep.get())) return nullptr;
  if (!Random) Random = keep->Random;
  return keep.get();
}

void WaveLayer::LoadWave() {
  if (ID.empty()) ID = gameObject().name();
  if (!Random) Random = GetComponent<RandomList>();
  mAngleCollected = 0.0f;
  mFollowedLayer = FindLink(FollowedLayerObject, FollowedLayer);
  mMixingLayer = FindLink(MixingLayerObject, MixingLayer);
  // The list must reach the pickers before SetWave, since a picker without one takes the middle.
  if (Random) ForEachPicker([this](ValuePicker& p) { p.Random = Random; });
  SetWave();
}

WaveLayer::WaveComponents WaveLayer::Components() const {
  WaveComponents c{Length.Value(), Radius.Value(), Offset.Value(), Angle.Value(), AngleStep.Value()};
  const WaveLayer* f = mFollowedLayer.get();
  if (!f) return c;
  const float r = FollowRatio.Value();
  using T = FollowingTypes;
  switch (FollowingType) {
    case T::LengthAdd: c.length = Add(c.length, f->Value(), r); break;
    case T::LengthMultiply: c.length = Multiply(c.length, f->Value(), r); break;
    case T::RadiusAdd: c.radius = Add(c.radius, f->Value(), r); break;
    case T::RadiusMultiply: c.radius = Multiply(c.radius, f->Value(), r); break;
    case T::OffsetAdd: c.offset = Add(c.offset, f->Value(), r); break;
    case T::OffsetMultiply: c.offset = Multiply(c.offset, f->Value(), r); break;
    case T::AngleAdd: c.angle = Add(c.angle, f->Value(), r); break;
    case T::AngleMultiply: c.angle = Multiply(c.angle, f->Value(), r); break;
    case T::AngleStepAdd: c.angleStep = Add(c.angleStep, f->Value(), r); break;
    case T::AngleStepMultiply: c.angleStep = Multiply(c.angleStep, f->Value(), r); break;
    case T::AddComponents:
    case T::MultiplyComponents: {
      const WaveComponents o = f->Components();
      auto op = FollowingType == T::AddComponents ? &Add : &Multiply;
      c = {op(c.length, o.length, r), op(c.radius, o.radius, r), op(c.offset, o.offset, r),
           op(c.angle, o.angle, r), op(c.angleStep, o.angleStep, r)};
      break;
    }
    case T::FollowLength:
    case T::FollowRadius:
    case T::FollowOffset:
    case T::FollowAngle:
    case T::FollowAngleStep: {
      // With f's radius at 3 in a range of 0 to 4, FollowRadius gives q = 0.75. With straight
      // curves an own length range of 2 to 6 then picks 5, and r = 0.5 moves a length of 2 to 3.5.
      const WaveComponents o = f->Components();
      float q = 0.0f;
      switch (FollowingType) {
        case T::FollowLength: q = f->Length.GetRatio(o.length); break;
        case T::FollowRadius: q = f->Radius.GetRatio(o.radius); break;
        case T::FollowOffset: q = f->Offset.GetRatio(o.offset); break;
        case T::FollowAngle: q = f->Angle.GetRatio(o.angle); break;
        default: q = f->AngleStep.GetRatio(o.angleStep); break;
      }
      c = {host::Mathf::Lerp(c.length, Length.Pick(q), r), host::Mathf::Lerp(c.radius, Radius.Pick(q), r),
           host::Mathf::Lerp(c.offset, Offset.Pick(q), r), host::Mathf::Lerp(c.angle, Angle.Pick(q), r),
           host::Mathf::Lerp(c.angleStep, AngleStep.Pick(q), r)};
      break;
    }
    case T::Add:
    case T::Multiply:
      break;
  }
  return c;
}

float WaveLayer::Value() const {
  const WaveComponents c = Components();
  // Half the angle goes into the sine, so a full turn makes one hump: 0 at 0 degrees, 1 at 180 and
  // 0 again at 360.
  float v = std::sin(c.angle * kPi / 360.0f) * c.radius + c.offset;
  if (const WaveLayer* f = mFollowedLayer.get()) {
    if (FollowingType == FollowingTypes::Add) v = Add(v, f->Value(), FollowRatio.Value());
    if (FollowingType == FollowingTypes::Multiply) v = Multiply(v, f->Value(), FollowRatio.Value());
  }
  if (const WaveLayer* m = mMixingLayer.get()) {
    v = MixingType == MixingTypes::Multiply ? Multiply(v, m->Value(), MixingRatio.Value())
                                            : Add(v, m->Value(), MixingRatio.Value());
  }
  return v;
}

void WaveLayer::UpdateWave(float deltaTime) {
  ForEachPicker([](ValuePicker& p) {
    if (!p.IsLinking() && !p.IsFix()) p.LinkTo(p.Pick(static_cast<RandomList*>(nullptr)));
  });
  mAngleCollected += GetNextAngleChange(deltaTime);
  const float length = LengthValue();
  // With a length of 2 seconds, 0.1 s adds 18 degrees. Set would end a glide, hence the test that
  // none runs.
  if (!Angle.IsLinking() && length > 0.0f) Angle.Set(Toolkit::GetAngle360(Angle.Value() + deltaTime * 360.0f / length));
  ForEachPicker([deltaTime](ValuePicker& p) { p.UpdateValue(deltaTime); });
}

float WaveLayer::GetNextAngleChange(float deltaTime) const {
  if (Angle.IsLinking()) return Angle.GetNextValue(deltaTime);
  const float length = LengthValue();
  return length > 0.0f ? deltaTime * 360.0f / length : 0.0f;
}

float WaveLayer::GetMoveWaveTimeByStep() {
  Angle.StopLinking();
  // With length 2, step 45 and nothing collected this is 2 * 45 / 360 = 0.25 s; a step already
  // passed gives 0.
  return LengthValue() * std::max(0.0f, AngleStepValue() - mAngleCollected) / 360.0f;
}

void WaveLayer::SetWave() {
  ForEachPicker([](ValuePicker& p) { p.Set(p.Pick(static_cast<RandomList*>(nullptr))); });
}

void WaveLayer::SetRandom(RandomList* randomList) {
  if (Random.get() == randomList) return;
  Random = randomList;
  ForEachPicker([randomList](ValuePicker& p) { p.Random = randomList; });
  SetWave();
}

host::Vector3 WaveLayer::GetPosition(const host::Vector3& vDir, const host::Vector3& vUp) const {
  // a and b span the plane across vDir, so vUp must not be parallel to it. For vDir along z and
  // vUp along y, a is x, b is y, and angle 0 lies on x.
  const host::Vector3 a = host::Vector3::Cross(vUp, vDir).Normalized();
  const host::Vector3 b = host::Vector3::Cross(vDir, a).Normalized();
  const WaveComponents c = Components();
  const float t = c.angle * kPi / 180.0f;
  return a * (c.radius * std::cos(t)) + b * (c.radius * std::sin(t));
}

void WaveLayer::CopyTo(WaveLayer* other, bool isParameterOnly) {
  if (!other) return;
  host::Ref<WaveLayer> target(other);
  // Loading first keeps a later load from replacing the copied picks with fresh ones.
  other->LoadComponent();
  if (!target) return;
  Length.CopyTo(&other->Length);
  Radius.CopyTo(&other->Radius);
  Offset.CopyTo(&other->Offset);
  Angle.CopyTo(&other->Angle);
  AngleStep.CopyTo(&other->AngleStep);
  FollowRatio.CopyTo(&other->FollowRatio);
  MixingRatio.CopyTo(&other->MixingRatio);
  other->FollowingType = FollowingType;
  other->MixingType = MixingType;
  other->Random = Random;
  if (isParameterOnly) return;
  other->ID = ID;
  other->FollowedLayerObject = FollowedLayerObject;
  other->FollowedLayer = FollowedLayer;
  other->MixingLayerObject = MixingLayerObject;
  other->MixingLayer = MixingLayer;
  // The copied links must not make the other layer depend on itself.
  other->mFollowedLayer = other->IsReachedFrom(mFollowedLayer.get()) ? nullptr : mFollowedLayer.get();
  // Tested after the followed link is set, so a circle running through both links is found too.
  other->mMixingLayer = other->IsReachedFrom(mMixingLayer.get()) ? nullptr : mMixingLayer.get();
}

}  // namespace Zelvo::Common
