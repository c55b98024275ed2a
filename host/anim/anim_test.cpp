/*
 * Checks curve evaluation on its own, then clip playback on a small live scene. A curve gives a
 * value for a time, a clip ties curves to properties by object path, and the component's states
 * hold each clip's time, speed and weight. The fixture builds a fresh root, child and clip before
 * each test, and time moves by hand through Host::Step, so expected values follow from the sum of
 * the steps. The standard clip moves x from 0 to 2 in one second, so x reads as twice the sampled
 * time. Event tests add a component that records the calls, which shows their order and timing.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "host/anim/animation.h"
#include "host/anim/animation_curve.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/render/renderer.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The infinite outgoing tangent makes the first key hold its value up to the next one: 0.99
  // still gives 1, and 1.0 jumps to 5.
  AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, INFINITY), Keyframe(1.0f, 5.0f)});
  AnimationCurve loop = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // Past the last key the wrap mode decides: at 1.25 looping starts over and gives 0.25, while
  // ping-pong runs back and gives 0.75. At 2.25 ping-pong goes forward again, hence 0.25. The line
  // keeps the default mode, which holds the end values, so -1 gives 0 and 3 gives 4.
  loop.postWrapMode = CurveWrapMode::Loop;
  AnimationCurve pingPong = loop;
  pingPong.postWrapMode = CurveWrapMode::PingPong;
  struct Case {
    const AnimationCurve* curve;
    float time;
    float value;
  };
  // The ease follows 3t^2 - 2t^3 between its flat ends: at 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  const Case cases[] = {
      {&line, 0.5f, 1.0f},      {&line, 2.0f, 4.0f},      {&line, -1.0f, 0.0f}, {&line, 3.0f, 4.0f},
      {&ease, 0.5f, 0.5f},      {&ease, 0.25f, 0.15625f}, {&step, 0.99f, 1.0f}, {&step, 1.0f, 5.0f},
      {&loop, 1.25f, 0.25f},    {&pingPong, 1.25f, 0.75f}, {&pingPong, 2.25f, 0.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-6f) << "t=" << c.time;
  // Without keys a curve evaluates to 0; a single key gives its value even before its own time.
  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(3.0f, 7.0f)}).Evaluate(0.0f), 7.0f);
}

// AddKey and MoveKey return the index at which the key ends up after sorting, or -1 when another
// key already has that time. A refused key changes nothing, which is why the value 99 does not
// show up later.
TEST(AnimationCurveTest, KeysStaySortedAndUniqueInTime) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(1.0f, 99.0f), -1);
  // The key at time 0 goes to time 2, behind the key at time 1, so its index changes from 0 to 1.
  // The next call would put the key at time 1 onto time 2 as well and is refused.
  EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 20.0f)), 1);
  EXPECT_EQ(c.MoveKey(0, Keyframe(2.0f, 1.0f)), -1);
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 1.0f);
  EXPECT_EQ(c.keys()[1].value, 20.0f);
  // An index out of range is ignored, so of these two calls just the second shortens the curve.
  c.RemoveKey(7);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 1);
}

// A root "Piece" with the Animation and a child "Icon" with the sprite, rebuilt for each test. The
// members are plain pointers that do not notice destruction; a test that destroys the root has to
// watch it through a Ref instead.
class AnimationTest : public testing::HostFixture {
 protected:
  // A 1-second clip moving the object from x 0 to 2 and its child "Icon"
  // fading out.
  static std::shared_ptr<AnimationClip> MoveClip() {
    auto clip = std::make_shared<AnimationClip>("Move");
    // The empty path means the object that is sampled; other paths lead down from it by child
    // names.
    clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    clip->SetCurve("Icon", "color.a", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    return clip;
  }

  void SetUp() override {
    HostFixture::SetUp();
    root_ = &GameObject::Create("Piece");
    GameObject& icon = GameObject::Create("Icon");
    icon.transform().SetParent(&root_->transform(), false);
    icon_ = &icon.AddComponent<SpriteRenderer>();
    anim_ = &root_->AddComponent<Animation>();
    // The clip is named "Move" but added as "Landing". States are looked up by the name given
    // here, not by the clip's own.
    anim_->AddClip(MoveClip(), "Landing");
  }

  GameObject* root_ = nullptr;
  SpriteRenderer* icon_ = nullptr;
  Animation* anim_ = nullptr;
};

TEST_F(AnimationTest, PlayingAdvancesSamplesAndStopsAtTheEndOfAOnceClip) {
  AnimationState* state = (*anim_)["Landing"];
  ASSERT_NE(state, nullptr);
  EXPECT_FLOAT_EQ(state->length(), 1.0f);
  EXPECT_FALSE(anim_->Play("Nothing"));
  ASSERT_TRUE(anim_->Play("Landing"));
  EXPECT_TRUE(anim_->IsPlaying("Landing"));
  Host::Step(0.25f);
  Host::Step(0.25f);
  EXPECT_FLOAT_EQ(state->time(), 0.5f);
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(icon_->color().a, 0.5f);
  Host::Step(0.25f);
  // 0.75 + 0.3 = 1.05 overshoots the one-second clip. The pose must come from the clip's end, not
  // from the rewound time 0, although both happen in this step.
  Host::Step(0.3f);
  // The end was reached: last frame shown, then stopped and rewound.
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 2.0f);
  EXPECT_FALSE(anim_->isPlaying());
  EXPECT_EQ(state->time(), 0.0f);
}

TEST_F(AnimationTest, LoopingClipsWrapAndSpeedScalesTime) {
  AnimationState* state = anim_->GetState("Landing");
  state->SetWrapMode(WrapMode::Loop);
  state->SetSpeed(2.0f);
  anim_->Play("Landing");
  Host::Step(0.3f);
  Host::Step(0.3f);
  // Two steps of 0.3 at speed 2 make 1.2. The state's time keeps counting across loops; wrapping
  // happens when sampling, at 0.2, which gives x = 0.4.
  EXPECT_FLOAT_EQ(state->time(), 1.2f);
  EXPECT_TRUE(anim_->IsPlaying("Landing"));
  EXPECT_NEAR(root_->transform().localPosition().x, 0.4f, 1e-5f);
  anim_->Stop("Landing");
  EXPECT_FALSE(anim_->isPlaying());
  EXPECT_EQ(state->time(), 0.0f);
}

TEST_F(AnimationTest, StatesCanBeSetAndSampledByHandWhilePaused) {
  Time::SetTimeScale(0.0f);
  anim_->Play("Landing");
  AnimationState* state = anim_->GetState("Landing");
  Host::Step(0.1f);
  EXPECT_EQ(state->time(), 0.0f);  // scaled time stands still
  // What an animator that ignores the time scale does: advance by real time.
  state->SetTime(state->time() + Time::UnscaledDeltaTime());
  // Sample applies the enabled states even while the component itself is disabled, so a caller can
  // drive the pose alone. The unscaled step of 0.1 gives x = 0.2, and half of the one-second
  // length gives x = 1.
  anim_->SetEnabled(false);
  anim_->Sample();
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 0.2f);
  state->SetNormalizedTime(0.5f);
  anim_->Sample();
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 1.0f);
}

// Guards the link from a curve's path to its object: once sampled, it must be looked up again when
// the hierarchy, a name or the curves change. No time passes here; the curves are constant, so the
// sampled time does not matter.
TEST_F(AnimationTest, ABindingFindsItsObjectAgainWhenTheTreeBelowChanges) {
  // Two objects answer to "Frame/Icon"; the first in line takes the curve.
  // Each change leaves another one first, which the next sample must reach.
  struct Case {
    const char* change;
    void (*apply)(GameObject& first, GameObject& second, AnimationClip& clip);
  };
  const Case cases[] = {
      {"reordered", [](GameObject&, GameObject& second, AnimationClip&) { second.transform().SetAsFirstSibling(); }},
      {"moved out", [](GameObject& first, GameObject&, AnimationClip&) { first.transform().SetParent(nullptr); }},
      {"destroyed", [](GameObject& first, GameObject&, AnimationClip&) { Object::DestroyImmediate(first); }},
      {"renamed", [](GameObject& first, GameObject&, AnimationClip&) { first.SetName("Old"); }},
      {"new curves", [](GameObject& first, GameObject&, AnimationClip& clip) {
         // The new curve has the same path and values as the old one, so the renaming alone
         // decides which object it must reach.
         first.SetName("Spot");
         clip.ClearCurves();
         clip.SetCurve("Frame/Icon", "color.a", AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
       }},
  };
  for (const Case& c : cases) {
    GameObject& root = GameObject::Create("Holder");
    GameObject& frame = GameObject::Create("Frame");
    frame.transform().SetParent(&root.transform(), false);
    GameObject& first = GameObject::Create("Icon");
    GameObject& second = GameObject::Create("Icon");
    for (GameObject* icon : {&first, &second}) {
      icon->transform().SetParent(&frame.transform(), false);
      icon->AddComponent<SpriteRenderer>();
    }
    auto clip = std::make_shared<AnimationClip>("Fade");
    clip->SetCurve("Frame/Icon", "color.a", AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
    Animation& anim = root.AddComponent<Animation>();
    anim.AddClip(clip, "Fade");
    anim.Play("Fade");
    anim.Sample();
    // A Ref turns empty when its object is destroyed, so the last check can be skipped in the
    // "destroyed" case, where a plain pointer would dangle.
    Ref<SpriteRenderer> old(first.GetComponent<SpriteRenderer>());
    SpriteRenderer& next = *second.GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(old->color().a, 0.25f) << c.change;
    EXPECT_FLOAT_EQ(next.color().a, 1.0f) << c.change;
    // Back to full alpha, so that a write through an outdated link would show as 0.25 in the last
    // check.
    old->SetColor(Color(1, 1, 1, 1));

    c.apply(first, second, *clip);
    anim.Sample();
    EXPECT_FLOAT_EQ(next.color().a, 0.25f) << c.change;
    if (old) {
      EXPECT_FLOAT_EQ(old->color().a, 1.0f) << c.change;
    }
  }
}

TEST_F(AnimationTest, PlayStopsTheOtherClipsAndWeightsMix) {
  auto hold = std::make_shared<AnimationClip>("Hold");
  hold->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
  anim_->AddClip(hold, "Hold");
  anim_->Play("Landing");
  anim_->Play("Hold");
  EXPECT_FALSE(anim_->IsPlaying("Landing"));
  // Both enabled by hand, the second at three times the weight.
  AnimationState* landing = anim_->GetState("Landing");
  // Enabling a state by hand starts it without stopping the others, unlike Play. The mix is the
  // weighted mean: (1 * 1 + 10 * 3) / (1 + 3) = 7.75.
  landing->SetEnabled(true);
  landing->SetTime(0.5f);  // x = 1
  anim_->GetState("Hold")->SetWeight(3.0f);
  anim_->Sample();
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, (1.0f + 30.0f) / 4.0f);
}

// However a state comes to play or stop, the component advances exactly
// while some state plays.
TEST_F(AnimationTest, AdvancesWhileAnyStatePlaysHoweverItStartsOrStops) {
  struct Case {
    const char* what;
    void (*start)(Animation&);
    void (*stop)(Animation&);
  };
  const Case cases[] = {
      {"Play, Stop", [](Animation& a) { a.Play("Landing"); }, [](Animation& a) { a.Stop(); }},
      {"by hand", [](Animation& a) { a.GetState("Landing")->SetEnabled(true); },
       [](Animation& a) { a.GetState("Landing")->SetEnabled(false); }},
      {"replaced", [](Animation& a) { a.Play("Landing"); }, [](Animation& a) { a.AddClip(MoveClip(), "Landing"); }},
      {"removed", [](Animation& a) { a.Play("Landing"); }, [](Animation& a) { a.RemoveClip("Landing"); }},
      {"second state stops last",
       [](Animation& a) {
         a.AddClip(MoveClip(), "Other");
         a.GetState("Landing")->SetEnabled(true);
         a.GetState("Other")->SetEnabled(true);
         a.GetState("Landing")->SetEnabled(false);
       },
       [](Animation& a) { a.Stop("Other"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anim_->RemoveClip("Other");
    // Adding the clip again brings back what the "removed" case took away, and gives a new stopped
    // state at time 0, so each case reaches x = 0.5 after one step of 0.25.
    anim_->AddClip(MoveClip(), "Landing");
    root_->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(anim_->isPlaying());
    c.start(*anim_);
    EXPECT_TRUE(anim_->isPlaying());
    Host::Step(0.25f);
    EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 0.5f);
    c.stop(*anim_);
    EXPECT_FALSE(anim_->isPlaying());
    // With x put back to 0, another step shows whether anything still writes the position; a state
    // left running would move it.
    root_->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Host::Step(0.25f);
    EXPECT_EQ(root_->transform().localPosition().x, 0.0f);
  }
  // A Once clip that ran out plays again when asked.
  anim_->Play("Landing");
  for (int i = 0; i < 5; ++i) Host::Step(0.25f);
  EXPECT_FALSE(anim_->isPlaying());
  anim_->Play("Landing");
  Host::Step(0.25f);
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 0.5f);
}

// Keeps the arguments of the clip events it answers ("Note"), as
// "argument@state time" with the time of the "Landing" state when called.
struct NoteTaker : Component {
  NoteTaker() {
    ReceiveMessage("Note", [this](const std::any& arg) {
      const AnimationState* state = GetComponent<Animation>()->GetState("Landing");
      // to_string rounds to six decimals and the cut keeps two of them, so small float errors
      // vanish: 0.2 becomes "0.200000" and then "0.20". The event's argument must hold a
      // std::string, or any_cast throws.
      notes.push_back(std::any_cast<std::string>(arg) + "@" + std::to_string(state->time()).substr(0, 4));
    });
  }
  std::vector<std::string> notes;
};

// The curve gives the clip its one-second length, so events up to 1.0 do not lengthen it.
std::shared_ptr<AnimationClip> EventClip(std::vector<AnimationEvent> events) {
  auto clip = std::make_shared<AnimationClip>("Notes");
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  for (AnimationEvent& e : events) clip->AddEvent(std::move(e));
  return clip;
}

TEST_F(AnimationTest, AOnceClipCallsEachEventOnceAsPlaybackPassesItAndNotAfterAStop) {
  NoteTaker& taker = root_->AddComponent<NoteTaker>();
  NoteTaker& second = root_->AddComponent<NoteTaker>();
  // Added out of order; the one at the end fires as the clip ends.
  anim_->AddClip(EventClip({{1.0f, "Note", "end"}, {0.0f, "Note", "start"}, {0.5f, "Note", "half"},
                            {0.5f, "Unheard", ""}, {0.5f, "Note", "half again"}}),
                 "Landing");
  anim_->Play("Landing");
  for (int i = 0; i < 6; ++i) Host::Step(0.25f);
  // Called after the frame was sampled, the state's time past the event's.
  const std::vector<std::string> once = {"start@0.25", "half@0.75", "half again@0.75", "end@0.00"};
  EXPECT_EQ(taker.notes, once);
  EXPECT_EQ(second.notes, once);
  EXPECT_FALSE(anim_->isPlaying());

  // Stopped before its time, an event never comes; played again, it does.
  taker.notes.clear();
  anim_->Play("Landing");
  Host::Step(0.25f);
  anim_->Stop("Landing");
  for (int i = 0; i < 6; ++i) Host::Step(0.25f);
  EXPECT_EQ(taker.notes, std::vector<std::string>{"start@0.25"});
  // Time that stands still passes nothing.
  taker.notes.clear();
  // A step of zero length covers no time, so even the event at 0 stays uncalled.
  Time::SetTimeScale(0.0f);
  anim_->Play("Landing");
  for (int i = 0; i < 3; ++i) Host::Step(0.25f);
  EXPECT_TRUE(taker.notes.empty());
}

TEST_F(AnimationTest, LoopingClipsCallTheirEventsEachPass) {
  struct Case {
    const char* what;
    WrapMode mode;
    float speed;
    float step;
    int steps;
    int calls;
  };
  // The event sits at 0.25 in a one-second clip. Thirty steps of 0.1 pass it in each of three
  // loops, but a single step of 5 seconds calls it once, not five times. Ping-pong passes it at
  // 0.25 and again on the way back at 1.75, so two seconds give two calls.
  const Case cases[] = {
      {"loop: three loops", WrapMode::Loop, 1.0f, 0.1f, 30, 3},
      {"loop: a frame of several loops calls once", WrapMode::Loop, 1.0f, 5.0f, 1, 1},
      {"ping-pong: forth and back", WrapMode::PingPong, 1.0f, 0.1f, 20, 2},
      {"clamp forever: once", WrapMode::ClampForever, 1.0f, 0.1f, 30, 1},
      {"once backward from the end", WrapMode::Once, -1.0f, 0.1f, 15, 1},
  };
  NoteTaker& taker = root_->AddComponent<NoteTaker>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anim_->AddClip(EventClip({{0.25f, "Note", "x"}}), "Landing");
    AnimationState* state = anim_->GetState("Landing");
    state->SetWrapMode(c.mode);
    state->SetSpeed(c.speed);
    // Played backward, the clip has to start from its end; Play keeps the time set here.
    if (c.speed < 0.0f) state->SetTime(state->length());
    taker.notes.clear();
    anim_->Play("Landing");
    for (int i = 0; i < c.steps; ++i) Host::Step(c.step);
    EXPECT_EQ(static_cast<int>(taker.notes.size()), c.calls);
    anim_->Stop();
  }
}

TEST_F(AnimationTest, CrossFadeBlendsWeightsStopsTheOldClipAndCallsTheEventsPassedMeanwhile) {
  NoteTaker& taker = root_->AddComponent<NoteTaker>();
  anim_->AddClip(EventClip({{0.15f, "Note", "old"}, {0.5f, "Note", "too late"}}), "Landing");
  auto hold = std::make_shared<AnimationClip>("Hold");
  hold->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
  hold->AddEvent({0.05f, "Note", "new"});
  anim_->AddClip(hold, "Hold");
  EXPECT_FALSE(anim_->CrossFade("Nothing", 0.2f));

  anim_->Play("Landing");
  Host::Step(0.1f);  // x 0.2
  ASSERT_TRUE(anim_->CrossFade("Hold", 0.2f));
  // Landing goes from 0.1 to 0.2 and passes "old" at 0.15, while Hold goes from 0 to 0.1 and
  // passes "new" at 0.05. Both are noted with Landing's time, 0.20. The fade ends with the next
  // step, near 0.3, which stops Landing before "too late" at 0.5.
  Host::Step(0.1f);  // Landing x 0.4 at weight 0.5, Hold 10 at 0.5
  EXPECT_NEAR(anim_->GetState("Landing")->weight(), 0.5f, 1e-5f);
  EXPECT_NEAR(root_->transform().localPosition().x, (0.4f + 10.0f) / 2.0f, 1e-4f);
  Host::Step(0.1f);
  EXPECT_FALSE(anim_->IsPlaying("Landing"));
  EXPECT_TRUE(anim_->IsPlaying("Hold"));
  EXPECT_FLOAT_EQ(anim_->GetState("Hold")->weight(), 1.0f);
  EXPECT_FLOAT_EQ(root_->transform().localPosition().x, 10.0f);
  for (int i = 0; i < 5; ++i) Host::Step(0.1f);
  EXPECT_EQ(taker.notes, (std::vector<std::string>{"old@0.20", "new@0.20"}));

  // Without a fade length it is a plain play.
  anim_->CrossFade("Landing", 0.0f);
  EXPECT_FLOAT_EQ(anim_->GetState("Landing")->weight(), 1.0f);
  EXPECT_FALSE(anim_->IsPlaying("Hold"));
}

// Handlers run in the middle of the component's own update, so starting another state, or
// destroying the component with its object, must not upset the events still being called.
TEST_F(AnimationTest, AReceiverMayPlayAnotherClipOrDestroyTheObject) {
  struct Chain : Component {
    Chain() {
      ReceiveMessage("Next", [this](const std::any& arg) {
        GetComponent<Animation>()->CrossFade(std::any_cast<std::string>(arg), 0.2f);
      });
      ReceiveMessage("Die", [this](const std::any&) { Object::DestroyImmediate(&gameObject()); });
    }
  };
  root_->AddComponent<Chain>();
  auto hold = std::make_shared<AnimationClip>("Hold");
  hold->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
  hold->SetWrapMode(WrapMode::Loop);
  hold->AddEvent({0.0f, "Die", ""});
  // Comes after "Die" at the same time, so an event is still waiting when the object vanishes.
  hold->AddEvent({0.0f, "Never", ""});
  anim_->AddClip(hold, "Hold");
  anim_->AddClip(EventClip({{1.0f, "Next", "Hold"}}), "Landing");
  anim_->Play("Landing");
  Ref<GameObject> alive(root_);
  // Four steps reach 1.0 exactly, and the end event starts Hold. Hold first advances in the fifth
  // step, where it passes its events at 0 and the object is destroyed.
  for (int i = 0; i < 4; ++i) Host::Step(0.25f);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(anim_->IsPlaying("Hold"));
  Host::Step(0.25f);
  EXPECT_FALSE(alive);
}

TEST_F(AnimationTest, ActivationEnabledAndUnknownProperties) {
  testing::LogCapture log;
  auto clip = std::make_shared<AnimationClip>("Show");
  clip->SetCurve("Icon", "enabled", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
  clip->SetCurve("Missing/Child", "active", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
  clip->SetCurve("", "shininess", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(log.Contains("AnimationClip: SetCurve: no property \"shininess\""));
  // The unknown property is refused when set, but the path "Missing/Child" is kept, since paths
  // are looked up on sampling. There it matches no object and is skipped, and the root stays
  // active.
  EXPECT_EQ(clip->bindings().size(), 2u);
  clip->SampleAnimation(*root_, 0.5f);
  EXPECT_FALSE(icon_->enabled());
  EXPECT_TRUE(root_->activeSelf());

  // Events without a function or a usable time are refused; the others make
  // the clip as long as its last one.
  clip->AddEvent({-0.5f, "Note", ""});
  clip->AddEvent({NAN, "Note", ""});
  clip->AddEvent({0.5f, "", ""});
  EXPECT_EQ(log.Count("AnimationClip: AddEvent: an event needs a function name"), 3);
  EXPECT_TRUE(clip->events().empty());
  // The curves last one second, so an event at 3 stretches the clip to three.
  clip->AddEvent({3.0f, "Note", ""});
  EXPECT_FLOAT_EQ(clip->length(), 3.0f);
}

}  // namespace
}  // namespace host
