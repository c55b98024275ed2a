/*
 * Steps the host frame by frame and checks which clips, sounds and vibrations the field components
 * start, how long they last and how they treat names missing from their tables. The fixtures add
 * each component to an inactive object, fill its public table and only then activate it, since
 * activation builds the lookup table. Time moves only by stepping, so durations are stated as
 * frame counts. The sound fixture extends the animator one and observes results through a shared
 * static buffer and a recording vibration device.
 */
#include "match3/field/content_animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/anim/animation.h"
#include "host/audio/audio_clip.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "match3/field/animation_speed.h"
#include "match3/field/content_sound.h"
#include "match3/field/content_vibration.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/vibration.h"
#include "match3/ui/audio_assistant.h"

using namespace field_test;

namespace {

// Fifty frames make one second, so 45 frames are 0.9 s and 10 frames are 0.2 s.
constexpr float kFrame = 0.02f;

// The name given here is the one the animation files the clip under, which the tests keep
// different from the logical name.
std::shared_ptr<host::AnimationClip> MakeClip(const std::string& name, float length,
                                              host::WrapMode mode = host::WrapMode::Once) {
  auto clip = std::make_shared<host::AnimationClip>(name);
  clip->SetLength(length);
  clip->SetWrapMode(mode);
  return clip;
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
}

// A content kind that asks for clips and sounds by name.
class NamingChip : public TestChip {
 public:
  // "Press" is listed twice, out of order, and "Landing" is also a sound name, so a missing sort
  // or a kept duplicate shows up in the collected lists.
  std::vector<std::string> GetAnimationNames() override { return {"Press", "Landing", "Press"}; }
  std::vector<std::string> GetSoundNames() override { return {"Pop", "Landing"}; }
};

// Passes each request to the base class before recording it, so the normal device behaviour stays
// in effect while the tests count calls.
class CountingVibration : public Vibration {
 public:
  std::vector<std::int64_t> requests;
  void Vibrate(std::int64_t milliseconds) override {
    Vibration::Vibrate(milliseconds);
    requests.push_back(milliseconds);
  }
};

class ContentAnimatorTest : public FieldFixture {
 protected:

  // An object with an animation and an animator whose table maps the
  // logical names to clips named "<name>Clip"; "Broken" has no clip.
  ContentAnimator& MakeAnimator(float landingLength = 1.0f) {
    host::GameObject& object = host::GameObject::Create("Chip");
    animation = &object.AddComponent<host::Animation>();
    // No clip may start by itself on activation, or the checks on what is playing would not depend
    // on the animator alone.
    animation->SetPlayAutomatically(false);
    // The object sleeps while the animator is added, otherwise the animator would wake with an
    // empty clips list.
    object.SetActive(false);
    ContentAnimator& animator = object.AddComponent<ContentAnimator>();
    animator.clips = {{"Landing", MakeClip("LandingClip", landingLength)},
                      {"Spin", MakeClip("SpinClip", 1.0f, host::WrapMode::Loop)},
                      {"Broken", nullptr}};
    // Waking builds the table, so the clips must be complete by now.
    object.SetActive(true);
    return animator;
  }

  // Belongs to the object built by the latest MakeAnimator call; a further call replaces it.
  host::Animation* animation = nullptr;
};

TEST_F(ContentAnimatorTest, TableHandsClipsToTheAnimationUnderTheirOwnNames) {
  ContentAnimator& animator = MakeAnimator();
  // Three entries give two clips, because "Broken" carries a null clip and is not handed over.
  EXPECT_EQ(animation->GetClipCount(), 2);
  EXPECT_NE(animation->GetState("LandingClip"), nullptr);
  EXPECT_NE(animation->GetState("SpinClip"), nullptr);
  // The index operator searches the clips list itself, so an entry without a clip is still found;
  // only an absent name gives nullptr.
  ASSERT_NE(animator["Broken"], nullptr);
  EXPECT_EQ(animator["Broken"]->clip, nullptr);
  EXPECT_EQ(animator["Missing"], nullptr);

  animator.Play("Landing");
  EXPECT_EQ(animator.current_clip, "Landing");
  EXPECT_TRUE(animation->IsPlaying("LandingClip"));
  EXPECT_TRUE(animator.IsPlaying("Landing"));
  animator.Play("Spin");
  // Starting "Spin" ends "Landing": the animator plays one clip at a time here.
  EXPECT_FALSE(animation->IsPlaying("LandingClip"));
  EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(ContentAnimatorTest, UnknownNamesChangeNothing) {
  ContentAnimator& animator = MakeAnimator();
  animator.Play("Spin");
  // Covers both kinds of unknown name: one with no entry at all and one whose entry has no clip.
  for (const char* name : {"Landing2", "Broken"}) {
    animator.Play(name);
    EXPECT_EQ(animator.current_clip, "Spin") << name;
    EXPECT_FALSE(animator.IsPlaying(name)) << name;
    animator.Complete(name);
    animator.CompleteAndPlay(name);
    EXPECT_TRUE(animation->IsPlaying("SpinClip")) << name;
  }
  // Stop clears the current name even for a name it does not know.
  animator.Stop("Landing2");
  // The name is cleared although the looping clip goes on, so an empty current_clip does not prove
  // that nothing plays.
  EXPECT_EQ(animator.current_clip, "");
  EXPECT_TRUE(animation->IsPlaying("SpinClip"));
  animator.Play("Spin");
  animator.Stop("Spin");
  EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(ContentAnimatorTest, PlayAndWaitLastsWhileTheClipPlays) {
  ContentAnimator& animator = MakeAnimator(1.0f);
  bool done = false;
  // The routine reads its captures through this lambda object, so the lambda has to stay in a
  // local that outlives the frames stepped below.
  auto waiter = [&]() -> host::Routine {
    co_await animator.PlayAndWait("Landing");
    done = true;
  };
  (void)animator.StartRoutine(waiter());
  // 0.9 s into a 1 s clip; the ten frames that follow bring it to 1.1 s, past the end.
  Frames(45);
  EXPECT_FALSE(done);
  EXPECT_TRUE(animator.IsPlaying("Landing"));
  Frames(10);
  EXPECT_FALSE(animator.IsPlaying("Landing"));
  EXPECT_TRUE(done);

  bool unknownDone = false;
  auto unknown = [&]() -> host::Routine {
    co_await animator.PlayAndWait("Missing");
    unknownDone = true;
  };
  (void)animator.StartRoutine(unknown());
  // True without a single frame stepped: the routine runs at once when started, and the wait for
  // an unknown name never suspends it.
  EXPECT_TRUE(unknownDone);
}

TEST_F(ContentAnimatorTest, CompleteStopsALoopAtItsNextStart) {
  ContentAnimator& animator = MakeAnimator();
  animator.Play("Spin");
  host::AnimationState* state = animation->GetState("SpinClip");
  state->SetTime(2.5f);
  animator.Complete("Spin");
  // 2.5 goes on to 3.0 (25 frames of 0.02), within 0.1 of the loop start.
  int frames = 0;
  // The time is set to exactly 0 at the loop start, which ends the search; the limit of 100 keeps
  // a failure from looping forever.
  while (state->time() != 0.0f && frames < 100) {
    Frames(1);
    ++frames;
    ASSERT_TRUE(animator.IsPlaying("Spin"));
  }
  // Coming within 0.1 of 3.0 means reaching 2.9, which takes 20 frames from 2.5; 3.0 itself takes
  // 25, and one more is allowed for rounding.
  EXPECT_GE(frames, 20);
  EXPECT_LE(frames, 26);
  EXPECT_EQ(animator.current_clip, "Spin");
  // The rewind to 0 and the stop fall on different frames, so the clip still counts as playing,
  // under its name, until this step.
  Frames(1);
  EXPECT_FALSE(animator.IsPlaying("Spin"));
  EXPECT_EQ(animator.current_clip, "");
}

TEST_F(ContentAnimatorTest, IgnoreTimeScaleKeepsTheClipRunningWhilePaused) {
  // Set before the first frame (as a template sets it), or later through the
  // setter, after frames in which the animator had nothing to do.
  struct Case {
    bool ignore;
    bool later;
  };
  // The case with the flag off is the control: its clip must stand still at time 0 under the same
  // pause.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    const bool ignore = c.ignore;
    SCOPED_TRACE(std::to_string(ignore) + (c.later ? " later" : ""));
    ContentAnimator& animator = MakeAnimator(5.0f);
    if (c.later) {
      // Lets the animator go through idle frames first, so the setter has to take effect on a
      // component that is already running.
      Frames(3);
      animator.SetIgnoreTimeScale(ignore);
    } else {
      animator.ignoreTimeScale = ignore;
    }
    animator.Play("Landing");
    // The time scale is global, so it is put back to 1 before the next case starts.
    host::Time::SetTimeScale(0.0f);
    Frames(10);
    // With the flag on, ten frames give 0.2 s, far from the end of the 5 s clip, so neither a stop
    // nor a loop can disturb the reading.
    const float t = animation->GetState("LandingClip")->time();
    if (ignore)
      EXPECT_NEAR(t, 10 * kFrame, 1e-4f);
    else
      EXPECT_EQ(t, 0.0f);
    host::Time::SetTimeScale(1.0f);
    host::Object::DestroyImmediate(&animator.gameObject());
  }
}

TEST_F(ContentAnimatorTest, ClipNamesComeFromTheAnimatedComponents) {
  host::GameObject& object = host::GameObject::Create("Chip");
  object.AddComponent<NamingChip>();
  // The clips tables stay empty on purpose: the names are gathered from the components on the
  // object, not from what the tables can play.
  ContentAnimator& animator = object.AddComponent<ContentAnimator>();
  ContentSound& sound = object.AddComponent<ContentSound>();
  ContentVibration& vibration = object.AddComponent<ContentVibration>();
  // The base content's own names come along with the kind's.
  std::vector<std::string> names = animator.GetClipNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Press"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Landing"), 1);
  std::vector<std::string> sounds = sound.GetClipNames();
  EXPECT_TRUE(std::is_sorted(sounds.begin(), sounds.end()));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Pop"), 1);
  // Sound and vibration both ask the object's ISounded components, so their lists must match.
  EXPECT_EQ(vibration.GetClipNames(), sounds);
}

TEST_F(ContentAnimatorTest, NamesPlayedOnAnObjectReachItsOwnAnimator) {
  ContentAnimator& animator = MakeAnimator();
  ContentAnimator::PlayOn(animator.gameObject(), "Spin");
  EXPECT_TRUE(animator.IsPlaying("Spin"));
  EXPECT_TRUE(ContentAnimator::IsPlayingOn(animator.gameObject()));
  ContentAnimator::CompleteOn(animator.gameObject(), "Spin");
  // "Spin" has only just started and is still near a loop start, so a few frames are enough to
  // complete it.
  Frames(3);
  EXPECT_FALSE(animator.IsPlaying("Spin"));
  EXPECT_FALSE(ContentAnimator::IsPlayingOn(animator.gameObject()));

  // Objects without an animator play nothing and their waits end at once.
  host::GameObject& bare = host::GameObject::Create("Bare");
  ContentAnimator::PlayOn(bare, "Spin");
  ContentAnimator::CompleteOn(bare, "Spin");
  EXPECT_FALSE(ContentAnimator::IsPlayingOn(bare));
  bool done = false;
  auto waiter = [&]() -> host::Routine {
    co_await ContentAnimator::PlayAndWaitOn(bare, "Spin");
    done = true;
  };
  (void)bare.AddComponent<TestChip>().StartRoutine(waiter());
  // No frame is stepped, so the wait must have ended inside StartRoutine.
  EXPECT_TRUE(done);
}

// ---- sound and vibration ----

class ContentSoundTest : public ContentAnimatorTest {
 protected:
  void SetUp() override {
    ContentAnimatorTest::SetUp();
    host::AudioClip::Create("pop", 0.3f);
    // Asleep: the audio manager needs no sources for the shots to be recorded.
    host::GameObject& audioObject = host::GameObject::Create("Audio");
    audioObject.SetActive(false);
    AudioAssistant& audio = audioObject.AddComponent<AudioAssistant>();
    audio.sounds = {{"PopSound", "", "PopSound", {"pop"}}};
    // ContentVibration finds the device through Vibration::main(), so no test has to connect the
    // two.
    device = &host::GameObject::Create("Vibration").AddComponent<CountingVibration>();
  }

  // "Hum" has a vibration but no sound, which lets a test tell whether an unmapped sound name
  // still reaches the vibration.
  ContentSound& MakeSound(bool onlyDuringSession, bool withVibration) {
    host::GameObject& object = host::GameObject::Create("Chip");
    object.SetActive(false);
    ContentSound& sound = object.AddComponent<ContentSound>();
    sound.clips = {{"Pop", "PopSound"}};
    sound.onlyDuringSession = onlyDuringSession;
    // Has to be added before activation, because ContentSound looks for its vibration once, while
    // building its table.
    if (withVibration) object.AddComponent<ContentVibration>().clips = {{"Pop", 40}, {"Hum", 90}};
    object.SetActive(true);
    return sound;
  }
  // Looks for the mapped name "PopSound" rather than the logical "Pop". The buffer is static and
  // keeps earlier shots, so a test that plays repeatedly must clear it in between.
  static bool Played() {
    return std::find(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), "PopSound") !=
           AudioAssistant::mixBuffer.end();
  }

  CountingVibration* device = nullptr;
};

TEST_F(ContentSoundTest, PlaysTheMappedSoundOnlyWhilePlayingUnlessToldOtherwise) {
  // Leaves out nothing that matters for the gate: only a sound bound to the session depends on the
  // playing flag.
  struct Case {
    bool onlyDuringSession;
    bool playing;
    bool expected;
  } cases[] = {{true, true, true}, {true, false, false}, {false, false, true}};
  for (const Case& c : cases) {
    AudioAssistant::mixBuffer.clear();
    SessionInfo::current()->isPlaying = c.playing;
    ContentSound& sound = MakeSound(c.onlyDuringSession, false);
    sound.Play("Pop");
    EXPECT_EQ(Played(), c.expected) << c.onlyDuringSession << c.playing;
  }
  // No running level at all: the map.
  AudioAssistant::mixBuffer.clear();
  // A null session counts as not playing, so a bound sound stays silent while an unbound one never
  // looks at the session.
  SessionInfo::SetCurrent(nullptr);
  MakeSound(true, false).Play("Pop");
  EXPECT_FALSE(Played());
  MakeSound(false, false).Play("Pop");
  EXPECT_TRUE(Played());
}

TEST_F(ContentSoundTest, UnknownNamesPlayNothing) {
  ContentSound& sound = MakeSound(true, true);
  sound.Play("Hum");
  EXPECT_FALSE(Played());
  EXPECT_TRUE(device->requests.empty());
}

TEST_F(ContentSoundTest, AVibratedNameAsksTheDeviceOncePerPlay) {
  ContentSound& sound = MakeSound(true, true);
  ContentSound::PlayOn(sound.gameObject(), "Pop");
  sound.Play("Pop");
  // One request comes through the static PlayOn and one through Play, each with the 40 ms mapped
  // to "Pop".
  EXPECT_EQ(device->requests, (std::vector<std::int64_t>{40, 40}));
  EXPECT_FALSE(device->vibrationTime.has_value());
  // The vibration's own table answers unknown names with nothing.
  sound.vibration->Shot("Missing");
  EXPECT_EQ(device->requests.size(), 2u);
}

// ---- speed ----

TEST_F(ContentAnimatorTest, AnimationSpeedStartsHalfWayAndCanRunInRealTime) {
  host::GameObject& object = host::GameObject::Create("Spinner");
  object.SetActive(false);
  auto& anim = object.AddComponent<host::Animation>();
  auto clip = MakeClip("Turn", 2.0f, host::WrapMode::Loop);
  // The x position equals the clip time, so the pose applied to the object can be compared
  // directly with the state's time.
  clip->SetCurve("", "localPosition.x", host::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
  anim.SetClip(clip);
  auto& speed = object.AddComponent<AnimationSpeed>();
  speed.offset = 0.5f;
  speed.speed = 2.0f;
  object.SetActive(true);
  // A step of zero length gives the component its first frame without moving the clip, so the
  // starting time can be checked exactly.
  host::Host::Step(0.0f);
  host::AnimationState* state = anim.GetState("Turn");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(speed.state, "Turn");
  EXPECT_FLOAT_EQ(state->speed(), 2.0f);
  // The offset is a share of the clip length: 0.5 of 2 s starts the clip at 1 s.
  EXPECT_FLOAT_EQ(state->time(), 1.0f);

  // Paused game, real-time clip: it moves by real time times its speed.
  speed.realTimeScale = true;
  host::Time::SetTimeScale(0.0f);
  Frames(10);
  // Ten frames are 0.2 s of real time, doubled by the speed to 0.4 s; ending at 1.4 keeps clear of
  // the loop at 2 s.
  EXPECT_NEAR(state->time(), 1.0f + 10 * kFrame * 2.0f, 1e-4f);
  EXPECT_NEAR(object.transform().localPosition().x, state->time(), 1e-3f);
  // The animation component is switched off, yet the object still follows the clip, so the pose no
  // longer depends on the animation's own update.
  EXPECT_FALSE(anim.enabled());
}

}  // namespace
