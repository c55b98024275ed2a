/*
 * Compares scores with a level's three star thresholds and shows the outcome in bars, notches,
 * star widgets and a rolling counter. ScoreBar polls the running score on each update and raises
 * onStarGet for newly reached stars; every ScoreBarStar subscribes to that event, so bar and stars
 * hold no references to each other. Notches and star widgets take their state when enabled, while
 * ScoreBar and ScoreCounter keep following the score. Stored results come from CurrentUser instead
 * of the running session. RegisterScoreTypes makes the components known to the host's type
 * registry.
 */
#include "match3/session/score_bar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/math/quaternion.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/text_mesh.h"
#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/score_bonus.h"
#include "match3/session/score_effect.h"
#include "match3/session/score_feedback.h"
#include "match3/session/session_assistant.h"

namespace {
// The running level's design, or none.
const LevelDesign* RunningDesign() {
  // A non-null result also proves that a session is running, which is why callers use
  // SessionInfo::current() after it without a check of their own.
  const SessionInfo* session = SessionInfo::current();
  return session != nullptr ? session->design() : nullptr;
}

// An unset reference is skipped, so a widget may leave some of its star objects empty.
void SetActive(const host::Ref<host::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}
}  // namespace

// ---- Star thresholds -------------------------------------------------------

int StarThreshold(const LevelDesign& design, StarType star) {
  // None ends in the default case with 0, a threshold that every score from 0 up reaches.
  switch (star) {
    case StarType::First:
      return design.firstStarScore;
    case StarType::Second:
      return design.secondStarScore;
    case StarType::Third:
      return design.thirdStarScore;
    default:
      return 0;
  }
}

bool IsStarReached(StarType star, bool fromCurrentScore) {
  if (fromCurrentScore) {
    const SessionInfo* session = SessionInfo::current();
    const LevelDesign* design = RunningDesign();
    return design != nullptr && StarThreshold(*design, star) <= session->GetScore();
  }
  // The best score is looked up under the selected design's number. Without a user it counts as 0,
  // so stars with a threshold above 0 are not reached.
  const LevelDesign* design = LevelDesign::selected;
  if (design == nullptr) return false;
  const CurrentUser* user = CurrentUser::main();
  const int best = user != nullptr ? user->GetScore(design->number) : 0;
  return StarThreshold(*design, star) <= best;
}

float ThirdStarRatio(const LevelDesign& design, float score) {
  // Handled apart so that the division below never has a zero or negative divisor.
  if (design.thirdStarScore <= 0) return score >= 0.f ? 1.f : 0.f;
  // With a third star at 300, a score of 250 gives about 0.83 and a score of 1300 is cut to 1.
  return std::clamp(score / static_cast<float>(design.thirdStarScore), 0.f, 1.f);
}

// ---- ScoreBar --------------------------------------------------------------

void ScoreBar::Awake() { image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>()); }

// Takes over the stars already earned, so a bar enabled in mid-level doesn't announce them again.
// Without a SessionAssistant the count stays as it was, and Update announces from there.
void ScoreBar::OnEnable() {
  if (SessionAssistant::main() == nullptr) return;
  const SessionInfo* session = SessionInfo::current();
  current = session != nullptr ? static_cast<float>(session->GetStarCount()) : 0.f;
}

void ScoreBar::Update() {
  const SessionInfo* session = SessionInfo::current();
  const LevelDesign* design = RunningDesign();
  if (design == nullptr) return;
  fillAmount_ = ThirdStarRatio(*design, static_cast<float>(session->GetScore()));
  if (host::ui::Image* bar = image.get()) bar->fillAmount = fillAmount_;
  const int stars = session->GetStarCount();
  // From here on current only rises, so a star count that stays equal or drops raises nothing.
  if (current >= static_cast<float>(stars)) return;
  // One move can pass several stars: each of them is announced, lowest first.
  const int from = static_cast<int>(std::floor(current)) + 1;
  // Set before the events go out, so a handler that leads back into Update finds nothing left to
  // announce. With current at 0 and two stars reached, from is 1 and the loop raises First, then
  // Second.
  current = static_cast<float>(stars);
  // The lower bound of 1 keeps None from being announced if current was negative.
  for (int star = std::max(from, 1); star <= stars; ++star) onStarGet.Raise(static_cast<StarType>(star));
}

// ---- ScoreBarStar ----------------------------------------------------------

void ScoreBarStar::Awake() {
  anim = host::Ref<host::Animation>(GetComponent<host::Animation>());
  image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
  // The clip's name is kept because OnStarGet plays the clip by name; it stays empty without a
  // clip.
  state = anim && anim->clip() ? anim->clip()->name() : std::string();
  // Subscribed here and not in OnEnable, so the connection outlasts a time of being disabled.
  // OnStarGet itself turns away events for an inactive object.
  onStarGet_ = ScoreBar::onStarGet.Add([this](StarType star) { OnStarGet(star); });
}

void ScoreBarStar::OnEnable() {
  transform().SetLocalScale(host::Vector3::Zero());
  const SessionInfo* session = SessionInfo::current();
  // Compares the star's number with a count, so the Second star is lit from two stars upwards.
  filled = session != nullptr && session->GetStarCount() >= static_cast<int>(starType);
  Refresh();
}

// Puts the transform back to its rest pose along with the image, so a pose left by an interrupted
// animation doesn't carry over.
void ScoreBarStar::Refresh() {
  if (image) image->SetEnabled(filled);
  transform().SetLocalPosition(host::Vector3::Zero());
  transform().SetLocalRotation(host::Quaternion::Identity());
  transform().SetLocalScale(host::Vector3::One());
}

void ScoreBarStar::OnStarGet(StarType star) {
  // The event reaches every star of every bar, so each one picks out its own type. A star that
  // misses it while inactive catches up in OnEnable, which reads the star count again.
  if (star != starType || !gameObject().activeInHierarchy()) return;
  filled = true;
  if (image) image->SetEnabled(true);
  if (anim) {
    anim->SetEnabled(true);
    anim->Play(state);
  }
}

// ---- Notches ---------------------------------------------------------------

bool ScoreBarNotch::Prepare(float& ratio, host::ui::RectTransform*& parent) {
  const LevelDesign* design = RunningDesign();
  // No running level ends the call quietly; only missing rectangles are logged. In both cases the
  // caller must not use ratio or parent.
  if (design == nullptr) return false;
  // Looked up at the first call, as this class has no Awake to do it.
  if (!rect) rect = host::Ref<host::ui::RectTransform>(GetComponent<host::ui::RectTransform>());
  host::Transform* parentTransform = transform().parent();
  parent = parentTransform != nullptr ? parentTransform->gameObject().GetComponent<host::ui::RectTransform>() : nullptr;
  if (!rect || parent == nullptr) {
    host::Log::Error("ScoreBarNotch: OnEnable: the notch and its parent must be rectangles");
    return false;
  }
  // With star scores 100, 200 and 300, the First star gives 1/3 and the Third 1. A star score
  // above the third's is clamped to 1.
  ratio = ThirdStarRatio(*design, static_cast<float>(StarThreshold(*design, star)));
  return true;
}

void ScoreBarNotch::OnEnable() {
  float ratio = 0.f;
  host::ui::RectTransform* parent = nullptr;
  if (!Prepare(ratio, parent)) return;
  // Up, turned clockwise by the star's share of the full circle.
  const float radius = parent->rect().width * 0.5f;
  const float angle = ratio * 2.f * std::numbers::pi_v<float>;
  // Sine goes to x and cosine to y, so angle 0 is the top. In a parent 200 wide, a share of 1/3 is
  // 120 degrees and puts the notch at about (82.3, -47.5); the 0.95 draws it in slightly from the
  // edge.
  rect->SetAnchoredPosition(host::Vector2{radius * std::sin(angle), radius * std::cos(angle)} * 0.95f);
}

void ScoreBarNotchRect::OnEnable() {
  float ratio = 0.f;
  host::ui::RectTransform* parent = nullptr;
  if (!Prepare(ratio, parent)) return;
  const host::Rect bar = parent->rect();
  // Measured from the left edge over 95 % of the width: for a bar from -100 to 100 and a share of
  // 2/3, x is -100 + 126.7 = 26.7. The notch keeps its own y.
  rect->SetAnchoredPosition({bar.XMin() + ratio * (bar.width * 0.95f), rect->anchoredPosition().y});
}

// ---- Star widgets ----------------------------------------------------------

void ScoreStar::Awake() { anim = host::Ref<host::Animation>(GetComponent<host::Animation>()); }

void ScoreStar::OnEnable() {
  SetActive(star1, GetStar(StarType::First));
  SetActive(star2, GetStar(StarType::Second));
  SetActive(star3, GetStar(StarType::Third));
}

// More than a query: each call overwrites filled and switches the animation, so the last star
// asked about decides both. Mind this when changing the order of calls.
bool ScoreStar::GetStar(StarType star) {
  filled = IsStarReached(star, fromCurrentScore);
  if (anim) anim->SetEnabled(filled);
  return filled;
}

void ScoreStarByNoStars::OnEnable() {
  int reached = 0;
  // Asks from the highest star down and stops at the first one reached, so filled stays true if
  // there is one. With thresholds 100, 200 and 300, a score of 250 fails Third, passes Second and
  // leaves reached at 2.
  for (StarType star : {StarType::Third, StarType::Second, StarType::First}) {
    if (GetStar(star)) {
      reached = static_cast<int>(star);
      break;
    }
  }
  SetActive(star0, reached == 0);
  SetActive(star1, reached == 1);
  SetActive(star2, reached == 2);
  SetActive(star3, reached == 3);
}

void StarImageActivator::Awake() { image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>()); }

void StarImageActivator::OnEnable() {
  if (image) image->SetEnabled(GetStar(starType));
}

void ScoreStarFromMemory::Awake() {
  image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
  srenderer = host::Ref<host::SpriteRenderer>(GetComponent<host::SpriteRenderer>());
}

void ScoreStarFromMemory::OnEnable() { Resresh(); }

void ScoreStarFromMemory::Resresh() {
  // Stays null for 0 stars, which hides the image and empties the renderer below.
  std::shared_ptr<host::Sprite> sprite;
  switch (HowManyStars()) {
    case 3:
      sprite = threeStar;
      break;
    case 2:
      sprite = twoStar;
      break;
    case 1:
      sprite = oneStar;
      break;
    default:
      break;
  }
  if (image) {
    image->sprite = sprite;
    // An image without a sprite is switched off, while the sprite renderer keeps its enabled state
    // and just gets the null sprite.
    image->SetEnabled(sprite != nullptr);
  }
  if (srenderer) srenderer->SetSprite(sprite);
}

int ScoreStarFromMemory::HowManyStars(int level) {
  const LevelAssistant* levels = LevelAssistant::main();
  const LevelDesign* design = levels != nullptr ? levels->GetDesign(level) : nullptr;
  if (design == nullptr) return 0;
  const CurrentUser* user = CurrentUser::main();
  const int best = user != nullptr ? user->GetScore(level) : 0;
  // Strictly above the star's score, unlike the widgets of the running level.
  int stars = 0;
  // Every threshold is tested and counted, so the result doesn't depend on their being in
  // ascending order. With 100, 200 and 300, a best score of 200 gives 1 star and 201 gives 2.
  for (StarType star : {StarType::First, StarType::Second, StarType::Third})
    if (best > StarThreshold(*design, star)) ++stars;
  return stars;
}

// ---- ScoreCounter ----------------------------------------------------------

void ScoreCounter::Awake() { label = host::Ref<host::ui::Text>(GetComponent<host::ui::Text>()); }

// Starts at the present score, so a counter enabled in mid-level doesn't roll up from 0.
void ScoreCounter::OnEnable() {
  const SessionInfo* session = SessionInfo::current();
  current = session != nullptr ? static_cast<float>(session->GetScore()) : 0.f;
}

void ScoreCounter::Update() {
  const LevelDesign* design = RunningDesign();
  if (design == nullptr) return;
  target = static_cast<float>(SessionInfo::current()->GetScore());
  // Unscaled time keeps the number rolling while game time stands still. With a third star at 300,
  // a frame of 0.1 s moves it by 9 points.
  const float step = host::Time::UnscaledDeltaTime() * static_cast<float>(design->thirdStarScore) * 0.3f;
  // Snapping once the rest fits into one step keeps the number from overshooting and swinging
  // around the target. The roll also works downwards, when the score falls below current.
  if (std::abs(target - current) <= step)
    current = target;
  else
    current += target > current ? step : -step;
  // The default rounding mode rounds halves to even.
  if (label) label->text = host::text::ToString(static_cast<long long>(std::nearbyint(current)));
}

// ---- Registration ----------------------------------------------------------

void RegisterScoreTypes(host::TypeRegistry& registry) {
  // The registered strings are independent of the C++ names, so renaming a member here doesn't
  // rename its field in the registry.
  host::RegisterEnum<StarType>(registry, "StarType",
                               {{"None", StarType::None},
                                {"First", StarType::First},
                                {"Second", StarType::Second},
                                {"Third", StarType::Third}});
  host::Reflect<ScoreBonus>(registry, "ScoreBonus")
      .Field("name", &ScoreBonus::name)
      .Field("score", &ScoreBonus::score)
      .Field("clip", &ScoreBonus::clip)
      .Field("text", &ScoreBonus::text)
      .Field("id", &ScoreBonus::id);
  host::Reflect<ScoreBar>(registry, "ScoreBar", "Component").Field("current", &ScoreBar::current);
  host::Reflect<ScoreBarStar>(registry, "ScoreBarStar", "Component")
      .Field("filled", &ScoreBarStar::filled)
      .Field("starType", &ScoreBarStar::starType);
  host::Reflect<ScoreBarNotch>(registry, "ScoreBarNotch", "Component").Field("star", &ScoreBarNotch::star);
  // Named under ScoreBarNotch, its C++ base, and adds no field of its own. ScoreStarByNoStars
  // below likewise lists only star0, the one field it adds to ScoreStar.
  host::Reflect<ScoreBarNotchRect>(registry, "ScoreBarNotchRect", "ScoreBarNotch");
  host::Reflect<ScoreStar>(registry, "ScoreStar", "Component")
      .Field("filled", &ScoreStar::filled)
      .Field("starType", &ScoreStar::starType)
      .Field("fromCurrentScore", &ScoreStar::fromCurrentScore)
      .Field("star1", &ScoreStar::star1)
      .Field("star2", &ScoreStar::star2)
      .Field("star3", &ScoreStar::star3);
  host::Reflect<ScoreStarByNoStars>(registry, "ScoreStarByNoStars", "ScoreStar")
      .Field("star0", &ScoreStarByNoStars::star0);
  host::Reflect<StarImageActivator>(registry, "StarImageActivator", "Component")
      .Field("starType", &StarImageActivator::starType)
      .Field("fromCurrentScore", &StarImageActivator::fromCurrentScore);
  host::Reflect<ScoreStarFromMemory>(registry, "ScoreStarFromMemory", "Component")
      .Field("image", &ScoreStarFromMemory::image)
      .Field("srenderer", &ScoreStarFromMemory::srenderer)
      .Field("oneStar", &ScoreStarFromMemory::oneStar)
      .Field("twoStar", &ScoreStarFromMemory::twoStar)
      .Field("threeStar", &ScoreStarFromMemory::threeStar)
      .Field("level", &ScoreStarFromMemory::level);
  host::Reflect<ScoreCounter>(registry, "ScoreCounter", "Component");
  host::Reflect<ScoreEffect>(registry, "ScoreEffect", "AnimationEffect")
      .Field("label", &ScoreEffect::label)
      .Field("labelRichText", &ScoreEffect::labelRichText);
  host::Reflect<Feedback>(registry, "Feedback", "Component").Field("text", &Feedback::text);
}
