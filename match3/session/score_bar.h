#pragma once

#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/session/session_info.h"

class LevelDesign;
namespace host {
class Animation;
class GameObject;
class Sprite;
class SpriteRenderer;
class TypeRegistry;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace host

// ---- Star thresholds -------------------------------------------------------
// The design's score of the star; 0 for None.
int StarThreshold(const LevelDesign& design, StarType star);
// Whether the score reaches the star (at least its threshold). With
// fromCurrentScore the running level's design and score count, else the
// selected design and the current player's best score on its level. False
// without such a design.
bool IsStarReached(StarType star, bool fromCurrentScore);
// The score as a share of the design's third-star score, clamped to 0..1;
// a third-star score of 0 or less counts as reached by any score.
float ThirdStarRatio(const LevelDesign& design, float score);

// A bar that fills with the running score towards the third star and
// announces each star the score reaches.
class ScoreBar : public host::Component {
 public:
  // Every star reached is announced once, in order, also when one move
  // reaches several.
  static inline host::Event<StarType> onStarGet;
  // The star count already announced.
  float current = 0.f;
  host::Ref<host::ui::Image> image;

  // The share of the bar shown, 0..1; the image's fill amount follows it.
  float fillAmount() const { return fillAmount_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float fillAmount_ = 0.f;
};

// A star of the bar: lit when enabled past its star, and played when the
// bar announces its star.
class ScoreBarStar : public host::Component {
 public:
  bool filled = false;
  StarType starType = StarType::None;
  host::Ref<host::Animation> anim;
  host::Ref<host::ui::Image> image;
  // The name of the animation's default clip.
  std::string state;

  void Awake() override;
  void OnEnable() override;
  void Refresh();
  void OnStarGet(StarType star);

 private:
  // Leaves the bar's event when the star is destroyed.
  host::ScopedConnection onStarGet_;
};

// A notch at a star's score on a circular bar; the parent must be a
// rectangle.
class ScoreBarNotch : public host::Component {
 public:
  host::Ref<host::ui::RectTransform> rect;
  StarType star = StarType::None;

  void OnEnable() override;

 protected:
  // The star's share of the third-star score and the parent's rectangle;
  // false (logged) when either is missing.
  bool Prepare(float& ratio, host::ui::RectTransform*& parent);
};

// A notch on a straight bar.
class ScoreBarNotchRect : public ScoreBarNotch {
 public:
  void OnEnable() override;
};

// Shows one object per star reached.
class ScoreStar : public host::Component {
 public:
  host::Ref<host::Animation> anim;
  bool filled = false;
  StarType starType = StarType::None;
  bool fromCurrentScore = true;
  host::Ref<host::GameObject> star1;
  host::Ref<host::GameObject> star2;
  host::Ref<host::GameObject> star3;

  void Awake() override;
  void OnEnable() override;
  // Whether the star is reached; the animation plays exactly when it is.
  bool GetStar(StarType star);
};

// Shows exactly one object: the one of the highest star reached (star0,
// when set, for none).
class ScoreStarByNoStars : public ScoreStar {
 public:
  host::Ref<host::GameObject> star0;

  void OnEnable() override;
};

// An image shown when its star is reached.
class StarImageActivator : public host::Component {
 public:
  StarType starType = StarType::None;
  bool fromCurrentScore = true;
  host::Ref<host::ui::Image> image;

  void Awake() override;
  void OnEnable() override;
  bool GetStar(StarType star) const { return IsStarReached(star, fromCurrentScore); }
};

// The level map's stars of one level, from the player's best score.
class ScoreStarFromMemory : public host::Component {
 public:
  host::Ref<host::ui::Image> image;
  host::Ref<host::SpriteRenderer> srenderer;
  std::shared_ptr<host::Sprite> oneStar;
  std::shared_ptr<host::Sprite> twoStar;
  std::shared_ptr<host::Sprite> threeStar;
  int level = 0;

  void Awake() override;
  void OnEnable() override;
  void Resresh();
  // The stars of the level's design that the best score reaches (at least
  // the star's score); 0 for a level without a design.
  static int HowManyStars(int level);
  int HowManyStars() const { return HowManyStars(level); }
};

// The running score as a number that rolls towards the score at 30 % of the
// third-star score per second of real time.
class ScoreCounter : public host::Component {
 public:
  host::Ref<host::ui::Text> label;
  float target = 0.f;
  float current = 0.f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// Registers the score components, ScoreBonus and StarType, and makes the
// board's score numbers ScoreEffect's.
void RegisterScoreTypes(host::TypeRegistry& registry);
