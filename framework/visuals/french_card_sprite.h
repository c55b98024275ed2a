#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class GameObject;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

class FrenchCardSprite;
class RichTextSprite;

// The parts of one suit on the factory's template.
struct FrenchCardKindSource {
  host::Ref<host::GameObject> Letters;
  host::Ref<AnySprite> AceSign;
  host::Ref<AnySprite> Sign;
  host::Ref<AnySprite> JackPicture;
  host::Ref<AnySprite> QueenPicture;
  host::Ref<AnySprite> KingPicture;
};

// Builds the 52 cards of a French deck from parts laid out on a template,
// and turns, lifts and shades them.
class FrenchCardSource : public Common::LoadableComponent {
 public:
  enum class Kinds : int { Pikes = 0, Clovers = 1, Hearts = 2, Tiles = 3, Length = 4 };
  enum class Letters : int { A = 0, N2, N3, N4, N5, N6, N7, N8, N9, N10, J, Q, K, Length };
  // The rank's text; none for a value outside A..K.
  static std::optional<std::string_view> LetterText(Letters letter);

  FrenchCardKindSource Pikes, Clovers, Hearts, Tiles;
  host::Ref<host::GameObject> FixSignPlaces;
  std::vector<host::Ref<host::GameObject>> N1SignPlaces, N2SignPlaces, N3SignPlaces, N4SignPlaces, N5SignPlaces,
      N6SignPlaces, N7SignPlaces, N8SignPlaces, N9SignPlaces, N10SignPlaces;
  host::Ref<host::GameObject> ActorPicturePlace;
  std::vector<host::Ref<AnySprite>> BackSprites;
  host::Ref<AnySprite> BaseSprite;
  host::Ref<AnySprite> BaseShadowSprite;
  host::Ref<FrenchCardSprite> CardSource;
  host::Vector2 CameraOffset;
  float CameraFocus = 0.0f;
  host::Vector2 OffsetByCameraZ{1.0f, 1.0f};
  float RotationScaleMin = 0.0f;
  float ShadowRotationScaleMin = 0.0f;
  host::Vector3 BaseOffset0;
  host::Vector3 ShadowOffset0;
  host::Vector2 ShadowOffsetByCameraZ;
  float ShadowTransparencyMin = 0.0f;
  float ShadowHidingByCameraZ = 0.0f;

  // A new card of that suit and rank with the back design of that name (or
  // the first); none, with a log line, when the template cannot build it.
  FrenchCardSprite* CreateCard(Kinds kind, Letters letter, const std::string& backName);
  void RefreshCard(FrenchCardSprite* card);

 private:
  const FrenchCardKindSource* KindSource(Kinds kind) const;
  const std::vector<host::Ref<host::GameObject>>* SignPlaces(Letters letter) const;
};

// A card built by the factory: front and back parts, base and shadow, a
// turn about x or y, a height towards the camera and a flip-and-move motion.
class FrenchCardSprite : public AnySprite {
 public:
  enum class RotationDirections : int { X = 0, Y = 1 };

  host::Ref<FrenchCardSource> Source;
  std::vector<host::Ref<RichTextSprite>> Letters;
  std::vector<host::Ref<AnySprite>> SignSprites;
  host::Ref<AnySprite> AdditionalSignSprite;
  host::Ref<AnySprite> BackSprite;
  host::Ref<AnySprite> BaseSprite;
  host::Ref<AnySprite> BaseShadowSprite;
  RotationDirections RotationDirection = RotationDirections::X;
  float RotationAngle = 0.0f;
  // Local; negative z is towards the camera.
  host::Vector3 Position;
  host::Ref<AnySprite> ForwardContainer;
  host::Ref<AnySprite> BackwardContainer;

  void StartMotion(float time, float timeOffset, const host::Vector3& posStart, const host::Vector3& posTarget,
                   const host::Vector3& offsetMiddle, float angleStart, float angleTarget);
  bool IsMotioning() const { return mIsMotioning; }
  void UpdateMotion();
  void RefreshMotion();
  void LoadMotions() { mIsMotioning = false; }
  float MotionRatio() const { return motionRatio; }

 protected:
  void OnComponentIsLoading() override;

 private:
  bool mIsMotioning = false;
  host::Vector3 motionPosStart, motionPosTarget, motionOffsetMiddle;
  float motionAngleStart = 0.0f, motionAngleTarget = 0.0f, motionSpeed = 0.0f, motionRatio = 0.0f;
};

void RegisterFrenchCardTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
