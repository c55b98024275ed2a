/*
 * Builds playing cards by cloning a template and hanging letters, signs, pictures and a back on
 * it, then lays each card out from its position and rotation angle. CreateCard checks its input
 * before it clones anything and ends with a first RefreshCard. RefreshCard turns position and
 * angle into the scales, offsets and transparencies that imitate depth and turning on flat
 * sprites. A motion started on a card is advanced by UpdateMotion, and RefreshMotion then calls
 * back into RefreshCard through the card's reference to its source.
 */
#include "framework/visuals/french_card_sprite.h"

#include <algorithm>
#include <cmath>

#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

namespace {

constexpr float kPi = 3.1415927f;
// Indexed by the numeric value of Letters, so the order here has to follow the enum, and
// Letters::Length must not exceed the number of entries.
constexpr std::string_view kLetterTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// A part cloned under a parent of the card, switched on and loaded.
template <class T>
T* ClonePart(T& part, host::Transform& parent, bool worldPositionStays) {
  T* clone = host::Instantiate(part, &parent, worldPositionStays);
  if (clone == nullptr) return nullptr;
  // The clone is switched on whatever the state of the part it was copied from, and before it is
  // loaded.
  clone->gameObject().SetActive(true);
  clone->LoadComponent();
  return clone;
}

void Refuse(const std::string& why) { host::Log::Warning("FrenchCardSource: CreateCard: " + why + "; no card"); }

}  // namespace

// The view points at a string constant and so stays valid for good. A value outside the enum gives
// nullopt, which CreateCard takes as a refusal.
std::optional<std::string_view> FrenchCardSource::LetterText(Letters letter) {
  const int i = static_cast<int>(letter);
  if (i < 0 || i >= static_cast<int>(Letters::Length)) return std::nullopt;
  return kLetterTexts[i];
}

// The result points into this source and must not outlive it. An unknown kind gives null.
const FrenchCardKindSource* FrenchCardSource::KindSource(Kinds kind) const {
  switch (kind) {
    case Kinds::Pikes: return &Pikes;
    case Kinds::Clovers: return &Clovers;
    case Kinds::Hearts: return &Hearts;
    case Kinds::Tiles: return &Tiles;
    default: return nullptr;
  }
}

const std::vector<host::Ref<host::GameObject>>* FrenchCardSource::SignPlaces(Letters letter) const {
  const std::vector<host::Ref<host::GameObject>>* places[] = {&N1SignPlaces, &N2SignPlaces, &N3SignPlaces,
                                                              &N4SignPlaces, &N5SignPlaces, &N6SignPlaces,
                                                              &N7SignPlaces, &N8SignPlaces, &N9SignPlaces,
                                                              &N10SignPlaces};
  const int i = static_cast<int>(letter);
  // Covers the ace at index 0 up to the ten at index 9. J, Q and K get null, so their signs come
  // from FixSignPlaces alone.
  return i >= 0 && i < 10 ? places[i] : nullptr;
}

// Returns null when no card can be made, with a warning only for the two template faults that go
// through Refuse. An unknown back name is no refusal: the first back is used instead. The new card
// is a child of this source's transform.
FrenchCardSprite* FrenchCardSource::CreateCard(Kinds kind, Letters letter, const std::string& backName) {
  FrenchCardSprite* source = CardSource.get();
  const FrenchCardKindSource* parts = KindSource(kind);
  if (source == nullptr || parts == nullptr) return nullptr;
  const std::optional<std::string_view> text = LetterText(letter);
  if (!text) return nullptr;
  if (!source->BaseSprite && !BaseSprite) return nullptr;
  // Parts go under the containers, or the template's own base: a template
  // with neither cannot hold them.
  if (!(source->ForwardContainer || source->BaseSprite) || !(source->BackwardContainer || source->BaseSprite)) {
    Refuse("the card template has neither containers nor a base of its own");
    return nullptr;
  }
  const bool isActor = letter == Letters::J || letter == Letters::Q || letter == Letters::K;
  // The place is dereferenced further down for face cards without another check. A template that
  // brings its own additional sign never gets that far and needs no place.
  if (isActor && !source->AdditionalSignSprite && !ActorPicturePlace) {
    Refuse("a face card needs the picture place");
    return nullptr;
  }

  FrenchCardSprite* card = host::Instantiate(*source, &transform(), true);
  if (card == nullptr) return nullptr;
  card->gameObject().SetActive(true);
  card->LoadComponent();
  // RefreshMotion reaches RefreshCard through this reference. Without it a motion would change the
  // card's numbers but move no sprite.
  card->Source = host::Ref<FrenchCardSource>(this);
  // Chosen before a base from this source is cloned in below, so the parts can only hang under a
  // container or the template's own base. The template check above keeps both pointers from being
  // null.
  AnySprite* front = card->ForwardContainer ? card->ForwardContainer.get() : card->BaseSprite.get();
  AnySprite* back = card->BackwardContainer ? card->BackwardContainer.get() : card->BaseSprite.get();

  if (!card->BaseSprite && BaseSprite)
    card->BaseSprite = host::Ref<AnySprite>(ClonePart(*BaseSprite.get(), card->transform(), false));
  if (!card->BaseShadowSprite && BaseShadowSprite)
    card->BaseShadowSprite = host::Ref<AnySprite>(ClonePart(*BaseShadowSprite.get(), card->transform(), false));

  AnySprite* design = nullptr;
  for (const host::Ref<AnySprite>& candidate : BackSprites)
    if (candidate && candidate->gameObject().name() == backName) {
      design = candidate.get();
      break;
    }
  // No back has the wanted name, so the first in the list stands in. If that entry is empty, the
  // card gets no back.
  if (design == nullptr && !BackSprites.empty()) design = BackSprites.front().get();
  if (design != nullptr) card->BackSprite = host::Ref<AnySprite>(ClonePart(*design, back->transform(), false));

  if (host::GameObject* letters = parts->Letters.get()) {
    // The true argument takes in inactive letters too. Each letter sprite of the kind is cloned
    // and given the same text, for instance "10" in every corner that has one.
    for (RichTextSprite* sprite : letters->GetComponentsInChildren<RichTextSprite>(true)) {
      RichTextSprite* clone = ClonePart(*sprite, front->transform(), false);
      if (clone == nullptr) continue;
      clone->SetText(std::string(*text));
      card->Letters.emplace_back(clone);
    }
  }

  if (AnySprite* sign = parts->Sign.get()) {
    std::vector<host::GameObject*> places;
    if (host::GameObject* fix = FixSignPlaces.get()) places.push_back(fix);
    if (const auto* rank = SignPlaces(letter))
      for (const host::Ref<host::GameObject>& place : *rank)
        if (place) places.push_back(place.get());
    for (host::GameObject* place : places)
      for (AnySprite* at : place->GetComponentsInChildren<AnySprite>(true)) {
        AnySprite* clone = host::Instantiate(*sign, &front->transform(), false);
        if (clone == nullptr) continue;
        clone->gameObject().SetActive(true);
        clone->transform().SetLocalPosition(at->transform().localPosition());
        clone->transform().SetLocalRotation(at->transform().localRotation());
        clone->transform().SetLocalScale(at->transform().localScale());
        card->SignSprites.emplace_back(clone);
      }
  }

  if (!card->AdditionalSignSprite) {
    AnySprite* extra = nullptr;
    if (letter == Letters::A) extra = parts->AceSign.get();
    if (letter == Letters::J) extra = parts->JackPicture.get();
    if (letter == Letters::Q) extra = parts->QueenPicture.get();
    if (letter == Letters::K) extra = parts->KingPicture.get();
    if (extra != nullptr) {
      AnySprite* clone = ClonePart(*extra, front->transform(), false);
      // Only face pictures are moved to the picture place. The ace's sign keeps the placement it
      // was cloned with.
      if (clone != nullptr && isActor) {
        const host::Transform& place = ActorPicturePlace->transform();
        clone->transform().SetLocalPosition(place.localPosition());
        clone->transform().SetLocalRotation(place.localRotation());
        clone->transform().SetLocalScale(place.localScale());
      }
      card->AdditionalSignSprite = host::Ref<AnySprite>(clone);
    }
  }

  // The clone starts with the template's values, so both are reset before the first layout. At
  // angle 0 the front is fully shown and the back hidden.
  card->Position = host::Vector3();
  card->RotationAngle = 0.0f;
  RefreshCard(card);
  return card;
}

// The layout is computed afresh from the card's position, angle and direction and this source's
// settings, so repeated calls do not add up. The perspective shift works on a copy, and
// card->Position stays as it was.
void FrenchCardSource::RefreshCard(FrenchCardSprite* card) {
  if (card == nullptr) return;
  host::Vector3 p = card->Position;
  float bx = 1.0f, by = 1.0f, sx = 1.0f, sy = 1.0f, frontT = 1.0f, backT = 0.0f;
  if (card->RotationAngle != 0.0f) {
    const float c = std::cos(card->RotationAngle * kPi / 180.0f);
    const float m = RotationScaleMin;
    float squash = c;
    // With m at 0.2, 60 degrees gives a squash of 0.5 with the front shown, and 180 gives 1 with
    // the back shown. In between the card stays 0.2 wide while front and back cross-fade: a cosine
    // of 0.1 makes the back 0.25 and the front 0.75. The fade meets both outer branches without a
    // jump. The first branch also keeps the division by 2 * m away from zero.
    if (m <= 0.0f) {
      squash = c;
    } else if (c <= -m) {
      squash = -c, frontT = 0.0f, backT = 1.0f;
    } else if (c >= m) {
      squash = c;
    } else {
      squash = m;
      backT = (m - c) / (2.0f * m);
      frontT = 1.0f - backT;
    }
    const float n = ShadowRotationScaleMin;
    // The size of the cosine with n as its lower limit, so the shadow does not vanish when the
    // card stands on edge.
    const float shadow = c <= -n ? -c : c > n ? c : n;
    if (card->RotationDirection == FrenchCardSprite::RotationDirections::X) {
      by = squash, sy = shadow;
    } else {
      bx = squash, sx = shadow;
    }
  }
  // Negative z is towards the camera, and the upper limit on nearness keeps the divisor positive.
  // With a focus of 10, a card at z -5 has k = 2: it is drawn twice as large and twice as far from
  // CameraOffset. With an offset of 1, x moves from 3 to 5.
  if (p.z < 0.0f && CameraFocus > 0.0f && p.z > -CameraFocus) {
    const float k = CameraFocus / (p.z + CameraFocus);
    bx *= k, by *= k;
    p.x = CameraOffset.x + k * (p.x - CameraOffset.x);
    p.y = CameraOffset.y + k * (p.y - CameraOffset.y);
  }
  // Starts from the position after the perspective shift, so the shadow follows the card as drawn.
  // The shadow's scale does not take k.
  host::Vector3 shadowAt(p.x + ShadowOffset0.x, p.y + ShadowOffset0.y, 0.0f);
  if (p.z < 0.0f) {
    shadowAt.x += ShadowOffsetByCameraZ.x * -p.z;
    shadowAt.y += ShadowOffsetByCameraZ.y * -p.z;
  }
  // A card lifted towards the camera leaves its shadow at the fixed depth. One pushed back takes
  // the shadow along.
  shadowAt.z = p.z > 0.0f ? p.z + ShadowOffset0.z : ShadowOffset0.z;
  // At z -2 with a hiding rate of 0.2 the shadow is at 0.6. It grows fainter with height, down to
  // ShadowTransparencyMin.
  const float shadowT = p.z < 0.0f ? std::max(ShadowTransparencyMin, 1.0f - ShadowHidingByCameraZ * -p.z) : 1.0f;

  for (AnySprite* container : {card->ForwardContainer.get(), card->BackwardContainer.get()}) {
    if (container == nullptr) continue;
    container->transform().SetLocalPosition(p);
    container->transform().SetLocalScale({bx, by, 1.0f});
  }
  if (AnySprite* f = card->ForwardContainer.get()) f->SetLocalTransparency(frontT);
  if (AnySprite* b = card->BackwardContainer.get()) b->SetLocalTransparency(backT);
  if (AnySprite* base = card->BaseSprite.get()) {
    // The base is squashed and enlarged like the containers so that they stay in line, but it
    // takes no part in the fade between front and back.
    base->transform().SetLocalPosition(p + BaseOffset0);
    base->transform().SetLocalScale({bx, by, 1.0f});
  }
  if (AnySprite* shadow = card->BaseShadowSprite.get()) {
    shadow->transform().SetLocalPosition(shadowAt);
    shadow->transform().SetLocalScale({sx, sy, 1.0f});
    shadow->SetLocalTransparency(shadowT);
  }
}

// ---- FrenchCardSprite ----

void FrenchCardSprite::StartMotion(float time, float timeOffset, const host::Vector3& posStart,
                                   const host::Vector3& posTarget, const host::Vector3& offsetMiddle, float angleStart,
                                   float angleTarget) {
  mIsMotioning = true;
  motionPosStart = posStart;
  motionPosTarget = posTarget;
  motionOffsetMiddle = offsetMiddle;
  motionAngleStart = angleStart;
  motionAngleTarget = angleTarget;
  motionSpeed = time > 0.0f ? 1.0f / time : 0.0f;
  // A time offset delays the start by making the ratio negative. With a time of 2 and an offset of
  // 1 the ratio runs from -0.5 at 0.5 a second, so the card rests at its start for one second.
  motionRatio = time > 0.0f ? -timeOffset / time : 0.0f;
}

void FrenchCardSprite::UpdateMotion() {
  if (!mIsMotioning) return;
  motionRatio = std::min(motionRatio + motionSpeed * host::Time::DeltaTime(), 1.0f);
  RefreshMotion();
}

void FrenchCardSprite::RefreshMotion() {
  if (!mIsMotioning) return;
  // The ratio is still negative during the delay, and clamping it holds the card at the start of
  // its path.
  const float r = std::clamp(motionRatio, 0.0f, 1.0f);
  const float a = r * kPi;
  // Ease runs from 0 to 1, slow at both ends, while lift rises from 0 to 1 halfway and falls back.
  // At a ratio of 0.25 they are about 0.15 and 0.71. The middle offset therefore bends the path
  // without moving either end.
  const float lift = std::sin(a), ease = (1.0f - std::cos(a)) / 2.0f;
  Position = motionPosStart + (motionPosTarget - motionPosStart) * ease + motionOffsetMiddle * lift;
  RotationAngle = motionAngleStart + (motionAngleTarget - motionAngleStart) * ease;
  if (FrenchCardSource* source = Source.get()) source->RefreshCard(this);
  // Cleared only after the layout at ratio 1, so the card is drawn at its target before the motion
  // stops.
  if (motionRatio >= 1.0f) mIsMotioning = false;
}

void FrenchCardSprite::OnComponentIsLoading() {
  AnySprite::OnComponentIsLoading();
  LoadMotions();
}

void RegisterFrenchCardTypes(host::TypeRegistry& registry) {
  // A plain value held directly inside the source, once for each kind, so it is registered without
  // a base type.
  host::Reflect<FrenchCardKindSource>(registry, "FrenchCardKindSource")
      .Field("Letters", &FrenchCardKindSource::Letters)
      .Field("AceSign", &FrenchCardKindSource::AceSign)
      .Field("Sign", &FrenchCardKindSource::Sign)
      .Field("JackPicture", &FrenchCardKindSource::JackPicture)
      .Field("QueenPicture", &FrenchCardKindSource::QueenPicture)
      .Field("KingPicture", &FrenchCardKindSource::KingPicture);
  using S = FrenchCardSource;
  host::Reflect<S>(registry, "FrenchCardSource", "LoadableComponent")
      .Field("Pikes", &S::Pikes)
      .Field("Clovers", &S::Clovers)
      .Field("Hearts", &S::Hearts)
      .Field("Tiles", &S::Tiles)
      .Field("FixSignPlaces", &S::FixSignPlaces)
      .Field("N1SignPlaces", &S::N1SignPlaces)
      .Field("N2SignPlaces", &S::N2SignPlaces)
      .Field("N3SignPlaces", &S::N3SignPlaces)
      .Field("N4SignPlaces", &S::N4SignPlaces)
      .Field("N5SignPlaces", &S::N5SignPlaces)
      .Field("N6SignPlaces", &S::N6SignPlaces)
      .Field("N7SignPlaces", &S::N7SignPlaces)
      .Field("N8SignPlaces", &S::N8SignPlaces)
      .Field("N9SignPlaces", &S::N9SignPlaces)
      .Field("N10SignPlaces", &S::N10SignPlaces)
      .Field("ActorPicturePlace", &S::ActorPicturePlace)
      .Field("BackSprites", &S::BackSprites)
      .Field("BaseSprite", &S::BaseSprite)
      .Field("BaseShadowSprite", &S::BaseShadowSprite)
      .Field("CardSource", &S::CardSource)
      .Field("CameraOffset", &S::CameraOffset)
      .Field("CameraFocus", &S::CameraFocus)
      .Field("OffsetByCameraZ", &S::OffsetByCameraZ)
      .Field("RotationScaleMin", &S::RotationScaleMin)
      .Field("ShadowRotationScaleMin", &S::ShadowRotationScaleMin)
      .Field("BaseOffset0", &S::BaseOffset0)
      .Field("ShadowOffset0", &S::ShadowOffset0)
      .Field("ShadowOffsetByCameraZ", &S::ShadowOffsetByCameraZ)
      .Field("ShadowTransparencyMin", &S::ShadowTransparencyMin)
      .Field("ShadowHidingByCameraZ", &S::ShadowHidingByCameraZ);
  using C = FrenchCardSprite;
  host::RegisterEnum<C::RotationDirections>(registry, "FrenchCardSprite.RotationDirections",
                                            {{"X", C::RotationDirections::X}, {"Y", C::RotationDirections::Y}});
  // Position and angle are registered, but the running state of a motion is not.
  host::Reflect<C>(registry, "FrenchCardSprite", "AnySprite")
      .Field("Source", &C::Source)
      .Field("Letters", &C::Letters)
      .Field("SignSprites", &C::SignSprites)
      .Field("AdditionalSignSprite", &C::AdditionalSignSprite)
      .Field("BackSprite", &C::BackSprite)
      .Field("BaseSprite", &C::BaseSprite)
      .Field("BaseShadowSprite", &C::BaseShadowSprite)
      .Field("RotationDirection", &C::RotationDirection)
      .Field("RotationAngle", &C::RotationAngle)
      .Field("Position", &C::Position)
      .Field("ForwardContainer", &C::ForwardContainer)
      .Field("BackwardContainer", &C::BackwardContainer);
}

}  // namespace Zelvo::Visuals
