/*
 * Drives the score components on a running level with known thresholds and checks what they show.
 * The fixture makes a session current and keeps a pointer to it for changing the score; MakeBar
 * builds a bar with three stars, whose images Lit reads back. Tests of bars, notches and star
 * widgets call OnEnable, Update or Resresh directly, while the counter tests step the host frame
 * by frame. The cases include several stars in one move, scores on and beside each threshold,
 * absent objects and rounding.
 */
#include "match3/session/score_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/testing/log_capture.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_test_fixture.h"

namespace {

// A running level with star scores 100, 200 and 300.
class ScoreBarTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    auto session = std::make_unique<SessionInfo>();
    auto design = std::make_unique<LevelDesign>();
    design->number = 4;
    design->firstStarScore = 100;
    design->secondStarScore = 200;
    design->thirdStarScore = 300;
    session->SetDesign(std::move(design));
    // The session is moved into SetCurrent, so the returned pointer is the one way the tests reach
    // it afterwards.
    session_ = SessionInfo::SetCurrent(std::move(session));
  }

  // A bar with its three stars below it.
  ScoreBar& MakeBar() {
    host::GameObject& object = host::GameObject::Create("Bar");
    object.AddComponent<host::ui::Image>();
    ScoreBar& bar = object.AddComponent<ScoreBar>();
    for (StarType type : {StarType::First, StarType::Second, StarType::Third}) {
      host::GameObject& child = host::GameObject::Create("Star");
      child.transform().SetParent(&object.transform(), false);
      // Added before ScoreBarStar, whose Awake looks up the image and the animation on its own
      // object.
      child.AddComponent<host::ui::Image>();
      auto& anim = child.AddComponent<host::Animation>();
      auto clip = std::make_shared<host::AnimationClip>("Shine");
      clip->SetLength(0.5f);
      anim.SetClip(clip);
      // Stopped here, so a clip found playing later was started by the star's announcement.
      anim.Stop();
      ScoreBarStar& star = child.AddComponent<ScoreBarStar>();
      star.starType = type;
      // Runs after starType is set, because OnEnable compares the star count with it. As None, a
      // star would be lit at 0 stars already.
      star.OnEnable();
      stars_.push_back(&star);
    }
    return bar;
  }

  // One entry per star in the order MakeBar made them: First, Second, Third. The pointers are
  // plain ones, so a test that destroys a star must also take it out of stars_.
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (ScoreBarStar* star : stars_) lit.push_back(star->image->enabled());
    return lit;
  }

  SessionInfo* session_ = nullptr;
  std::vector<ScoreBarStar*> stars_;
};

TEST_F(ScoreBarTest, EveryStarReachedInOneMoveLightsAndIsAnnouncedInOrder) {
  ScoreBar& bar = MakeBar();
  std::vector<StarType> announced;
  // The event is static, so the listener needs no link to this particular bar.
  auto connection = ScoreBar::onStarGet.Add([&](StarType star) { announced.push_back(star); });
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(stars_[0]->state, "Shine");

  // 250 lies between the second and third thresholds, so a single Update has to raise two events.
  session_->AddScorePoint(250);
  bar.Update();
  EXPECT_EQ(announced, (std::vector<StarType>{StarType::First, StarType::Second}));
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(stars_[0]->anim->IsPlaying("Shine"));
  EXPECT_TRUE(stars_[1]->anim->IsPlaying("Shine"));
  EXPECT_FLOAT_EQ(bar.fillAmount(), 250.f / 300.f);

  bar.Update();  // nothing new
  EXPECT_EQ(announced.size(), 2u);

  session_->AddScorePoint(50);  // exactly the third star's score
  bar.Update();
  EXPECT_EQ(announced.back(), StarType::Third);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  // The score is now 1300 against a third star at 300: the fill is cut to 1 and no further star is
  // left to announce.
  session_->AddScorePoint(1000);
  bar.Update();
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1.f);
  EXPECT_EQ(announced.size(), 3u);
}

TEST_F(ScoreBarTest, EnablingTakesTheStarsAlreadyReached) {
  session_->AddScorePoint(200);
  // ScoreBar::OnEnable takes the star count only when a SessionAssistant exists.
  host::GameObject::Create("Assistant").AddComponent<SessionAssistant>();
  // The score is already 200 when MakeBar enables the stars, so First and Second light up without
  // any event.
  ScoreBar& bar = MakeBar();
  bar.OnEnable();
  EXPECT_FLOAT_EQ(bar.current, 2.f);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  for (ScoreBarStar* star : stars_) EXPECT_EQ(star->transform().localScale(), host::Vector3::One());
}

TEST_F(ScoreBarTest, ADestroyedStarLeavesTheOthersAlone) {
  ScoreBar& bar = MakeBar();
  // The star's subscription has to end with it, or the Update below would call into a destroyed
  // object.
  host::Object::DestroyImmediate(stars_[0]->gameObject());
  stars_.erase(stars_.begin());
  session_->AddScorePoint(200);
  bar.Update();
  // The two left are Second and Third, and 200 reaches only the former.
  EXPECT_EQ(Lit(), (std::vector<bool>{true, false}));
}

TEST_F(ScoreBarTest, AStarOnAnInactiveObjectStaysDark) {
  ScoreBar& bar = MakeBar();
  // 100 reaches exactly this star, but OnStarGet returns early for an inactive object, so its
  // image stays off.
  stars_[0]->gameObject().SetActive(false);
  session_->AddScorePoint(100);
  bar.Update();
  EXPECT_FALSE(stars_[0]->image->enabled());
}

// The star widgets count a score equal to a star's score as reached; the
// level map's count from memory wants the best score strictly above it.
TEST_F(ScoreBarTest, StarWidgetsCountAtLeastTheStarScoreTheMapsStrictlyAbove) {
  struct Case {
    int score;
    int reached;
    int fromMemory;
  };
  // Each row holds a score, the stars the widgets show and the stars counted from memory. At 200
  // the widgets reach two stars, but only the threshold of 100 lies strictly below, hence {200, 2,
  // 1}.
  const Case cases[] = {{0, 0, 0},   {99, 0, 0},  {100, 1, 0},  {101, 1, 1},   {199, 1, 1},
                        {200, 2, 1}, {300, 3, 2}, {301, 3, 3}, {5000, 3, 3}};

  host::GameObject& levels = host::GameObject::Create("Levels");
  auto& assistant = levels.AddComponent<LevelAssistant>();
  // Numbers run from 1 to 4, so index 3 holds level 4, the same number as the running design and
  // the key of the best score set below.
  for (int i = 0; i < 4; ++i) {
    auto design = std::make_unique<LevelDesign>();
    design->number = i + 1;
    assistant.designs.push_back(std::move(design));
  }
  LevelDesign& mapDesign = *assistant.designs[3];
  mapDesign.firstStarScore = 100;
  mapDesign.secondStarScore = 200;
  mapDesign.thirdStarScore = 300;
  // The selected design and a main user are what the widgets read when fromCurrentScore is false.
  LevelDesign::selected = &mapDesign;
  CurrentUser::SetMain(std::make_unique<CurrentUser>());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The same score goes into the running session and the stored best, so one expected count
    // serves both values of fromCurrentScore.
    session_->score = c.score;
    CurrentUser::main()->sessions[4].bestScore = c.score;

    for (bool fromCurrentScore : {true, false}) {
      host::GameObject& object = host::GameObject::Create("Stars");
      auto& stars = object.AddComponent<ScoreStar>();
      stars.fromCurrentScore = fromCurrentScore;
      host::GameObject* shown[3];
      for (int i = 0; i < 3; ++i) shown[i] = &host::GameObject::Create("S");
      stars.star1 = host::Ref<host::GameObject>(shown[0]);
      stars.star2 = host::Ref<host::GameObject>(shown[1]);
      stars.star3 = host::Ref<host::GameObject>(shown[2]);
      stars.OnEnable();
      // Objects add up here: with two stars reached, the first two are active and the third is
      // not.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->activeSelf(), i < c.reached);

      auto& one = host::GameObject::Create("One").AddComponent<ScoreStarByNoStars>();
      one.fromCurrentScore = fromCurrentScore;
      host::GameObject* objects[4];
      for (int i = 0; i < 4; ++i) objects[i] = &host::GameObject::Create("S");
      one.star0 = host::Ref<host::GameObject>(objects[0]);
      one.star1 = host::Ref<host::GameObject>(objects[1]);
      one.star2 = host::Ref<host::GameObject>(objects[2]);
      one.star3 = host::Ref<host::GameObject>(objects[3]);
      one.OnEnable();
      // Here the index equals the star count, so a single object is active, and it is objects[0]
      // when no star is reached.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(objects[i]->activeSelf(), i == c.reached);

      for (StarType type : {StarType::First, StarType::Second, StarType::Third}) {
        host::GameObject& imageObject = host::GameObject::Create("Image");
        // Added before the activator, which finds its image in Awake.
        auto& image = imageObject.AddComponent<host::ui::Image>();
        auto& activator = imageObject.AddComponent<StarImageActivator>();
        activator.starType = type;
        activator.fromCurrentScore = fromCurrentScore;
        activator.OnEnable();
        // Type numbers run from 1 to 3, so with two stars reached the images for First and Second
        // are on.
        EXPECT_EQ(image.enabled(), static_cast<int>(type) <= c.reached);
      }
    }
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(4), c.fromMemory);
  }
  EXPECT_EQ(ScoreStarFromMemory::HowManyStars(9), 0);  // no such level
}

TEST_F(ScoreBarTest, ByNoStarsWithoutStarZeroShowsNothing) {
  // At score 0 no star is reached, so the unset star0 would be the one to show. The empty
  // reference is skipped, and star1 is still switched off.
  auto& one = host::GameObject::Create("One").AddComponent<ScoreStarByNoStars>();
  host::GameObject& first = host::GameObject::Create("S1");
  one.star1 = host::Ref<host::GameObject>(&first);
  one.OnEnable();
  EXPECT_FALSE(first.activeSelf());
}

TEST_F(ScoreBarTest, MapStarsShowTheSpriteOfTheStarCount) {
  host::GameObject& levels = host::GameObject::Create("Levels");
  auto& assistant = levels.AddComponent<LevelAssistant>();
  assistant.designs.push_back(std::make_unique<LevelDesign>());
  assistant.designs[0]->number = 1;
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  // One point above the second threshold, as the count from memory needs a score strictly above
  // it; 200 would give just one star.
  CurrentUser::main()->sessions[1].bestScore = 201;  // default star scores 100, 200, 300

  host::GameObject& object = host::GameObject::Create("MapStars");
  auto& image = object.AddComponent<host::ui::Image>();
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  auto& stars = object.AddComponent<ScoreStarFromMemory>();
  auto texture = std::make_shared<host::Texture2D>(4, 4);
  auto sprite = [&](const char* name) {
    auto s = host::Sprite::Create(texture);
    s->SetName(name);
    return s;
  };
  stars.oneStar = sprite("one");
  stars.twoStar = sprite("two");
  stars.threeStar = sprite("three");
  stars.level = 1;
  // Called by hand because the sprites and the level were set after the component was added.
  stars.Resresh();
  EXPECT_EQ(image.sprite, stars.twoStar);
  EXPECT_TRUE(image.enabled());
  EXPECT_EQ(renderer.sprite(), stars.twoStar);

  stars.level = 2;  // no design: no stars
  stars.Resresh();
  // Without a sprite the image is disabled, whereas the renderer is only checked for having lost
  // its sprite.
  EXPECT_FALSE(image.enabled());
  EXPECT_EQ(renderer.sprite(), nullptr);
}

TEST_F(ScoreBarTest, NotchesStandAtTheirStarsShare) {
  host::GameObject& parent = host::GameObject::Create("Bar");
  auto& parentRect = parent.AddComponent<host::ui::RectTransform>();
  // A width of 200 puts the bar's edges at -100 and 100 and gives the round notch a radius of 100.
  parentRect.SetSizeDelta({200.f, 20.f});

  host::GameObject& straight = host::GameObject::Create("Straight");
  straight.transform().SetParent(&parent.transform(), false);
  auto& straightRect = straight.AddComponent<host::ui::RectTransform>();
  // The y of 7 is there to show that the straight notch moves along x alone.
  straightRect.SetAnchoredPosition({0.f, 7.f});
  auto& notch = straight.AddComponent<ScoreBarNotchRect>();
  notch.star = StarType::Second;
  notch.OnEnable();
  // -100 is the left edge, 2/3 is the second star's 200 of 300, and 190 is 95 % of the width,
  // which makes about 26.7.
  EXPECT_NEAR(straightRect.anchoredPosition().x, -100.f + 2.f / 3.f * 190.f, 1e-3f);
  EXPECT_FLOAT_EQ(straightRect.anchoredPosition().y, 7.f);
  // The rectangle moves the notch at once.
  EXPECT_NEAR(straight.transform().localPosition().x, -100.f + 2.f / 3.f * 190.f, 1e-3f);

  host::GameObject& round = host::GameObject::Create("Round");
  round.transform().SetParent(&parent.transform(), false);
  auto& roundRect = round.AddComponent<host::ui::RectTransform>();
  auto& roundNotch = round.AddComponent<ScoreBarNotch>();
  roundNotch.star = StarType::First;  // a third of the circle, clockwise from the top
  roundNotch.OnEnable();
  // At 120 degrees the sine is 0.8660254 and the cosine -0.5, so the notch stands right of the
  // centre and below it.
  EXPECT_NEAR(roundRect.anchoredPosition().x, 100.f * 0.8660254f * 0.95f, 1e-3f);
  EXPECT_NEAR(roundRect.anchoredPosition().y, -50.f * 0.95f, 1e-3f);

  host::testing::LogCapture log;
  // This notch has no parent, so Prepare logs and gives up. The message begins with ScoreBarNotch
  // for the straight notch too, since both classes share Prepare.
  host::GameObject& loose = host::GameObject::Create("Loose");
  loose.AddComponent<host::ui::RectTransform>();
  loose.AddComponent<ScoreBarNotchRect>().OnEnable();
  EXPECT_TRUE(log.Contains("ScoreBarNotch: OnEnable:"));
}

TEST_F(ScoreBarTest, CounterRollsAtThirtyPercentOfTheThirdStarPerRealSecond) {
  host::GameObject& object = host::GameObject::Create("Counter");
  auto& label = object.AddComponent<host::ui::Text>();
  auto& counter = object.AddComponent<ScoreCounter>();
  counter.OnEnable();
  host::Time::SetTimeScale(0.f);  // the counter rolls on real time
  session_->AddScorePoint(300);
  // Each frame adds 300 * 0.3 * 0.1 = 9 points, so 32 frames reach 288, short of the target.
  for (int frame = 0; frame < 32; ++frame) host::Host::Step(0.1f);
  EXPECT_LT(counter.current, 300.f);
  EXPECT_NEAR(counter.current, 288.f, 0.1f);
  EXPECT_EQ(label.text, "288");
  // The first of these frames reaches 297; the second finds only 3 points left, less than a step
  // of 9, and snaps to 300 exactly.
  host::Host::Step(0.1f);
  host::Host::Step(0.1f);
  EXPECT_FLOAT_EQ(counter.current, 300.f);
  EXPECT_EQ(label.text, "300");
}

TEST_F(ScoreBarTest, CounterRoundsHalvesToEven) {
  host::GameObject& object = host::GameObject::Create("Counter");
  auto& label = object.AddComponent<host::ui::Text>();
  auto& counter = object.AddComponent<ScoreCounter>();
  // A target of 2 lies half a point from both start values, so neither counts as having arrived.
  session_->score = 2;
  for (float start : {2.5f, 1.5f}) {
    counter.current = start;
    // A frame of no length makes the step 0, so current stays at its start value and only the
    // rounding shows. Rounding halves up would turn 2.5 into 3.
    host::Host::Step(0.f);
    EXPECT_EQ(label.text, "2") << start;
  }
}

}  // namespace
