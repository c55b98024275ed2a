// The parts a tutorial shows: bubbles, characters, the hand, the waits, and
// the story rule's marks on the profile.
#include <gmock/gmock.h>

#include "host/core/time.h"
#include "host/data/device.h"
#include "host/render/particles.h"
#include "match3/field/slot.h"
#include "match3/meta/current_user.h"
#include "match3/rules/story_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "match3/story/character.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/wait_actions.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using Kestav::GameCore::int2;

// Runs an action's script step and notes its end.
host::Routine RunAction(ActionInfo& action, bool& done) {
  // Both parameters are references held across the suspension, so the action and the flag must
  // outlive the routine.
  co_await action.Logic();
  done = true;
}

// Builds each part by hand from bare game objects, without prefabs or a loaded level, and moves
// time on in whole frames, so that durations can be measured by counting steps.
class TutorialTest : public UiFixture {
 protected:
  static host::GameObject& Child(host::GameObject& parent, const std::string& name) {
    host::GameObject& go = host::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }
  // Fills only the typing label, the click button and the scale layer, and does so before
  // Initialize runs. The arrow, the plain label and the connectors stay empty, so the tests cover
  // the bubble without them.
  static SpeechBubble& Bubble() {
    host::GameObject& go = host::GameObject::Create("Bubble");
    auto& b = go.AddComponent<SpeechBubble>();
    host::GameObject& label = Child(go, "Label");
    // Wide enough for every line of the tests on one row.
    label.AddComponent<host::ui::RectTransform>().SetSizeDelta(host::Vector2(4000.f, 100.f));
    b.labelRichText = host::Ref<host::ui::Text>(&label.AddComponent<host::ui::Text>());
    b.clickHandler = host::Ref<host::ui::Button>(&Child(go, "Click").AddComponent<host::ui::Button>());
    b.scaleLayer = host::Ref<host::Transform>(&Child(go, "Scale").transform());
    b.Initialize();
    return b;
  }
  // Seconds until the condition holds, in frames of kFrame; -1 after `limit`.
  template <class F>
  static float SecondsUntil(F done, float limit = 20.f) {
    // The condition is checked before the step, so one that already holds gives 0 and runs no
    // frame. A timeout gives -1, which lies far outside the tolerances of the tests that compare
    // the result.
    for (float t = 0.f; t <= limit; t += kFrame) {
      if (done()) return t;
      Steps(1);
    }
    return -1.f;
  }
  // Makes a current session with the given number of moves and a rule resting in Wait, the mode in
  // which the board takes input. The session is owned by SessionInfo after SetCurrent, so callers
  // get only a reference.
  static SessionInfo& Session(int moves) {
    auto design = std::make_unique<LevelDesign>();
    design->movesCount = moves;
    auto session = std::make_unique<SessionInfo>();
    session->SetDesign(std::move(design));
    auto& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
    rule.mode = PlayingMode::Wait;
    session->rule = host::Ref<LevelRule>(&rule);
    return *SessionInfo::SetCurrent(std::move(session));
  }
};

TEST_F(TutorialTest, ALineClosesByItselfAfterItsShowTime) {
  // The expected time is the larger of teletypeShowTimeMin and letters times
  // teletypeShowTimeByChar. With the defaults, 10 letters give 10 * 0.2 = 2 s, which is raised to
  // the minimum of 5 s, while 40 letters give 8 s.
  struct Case {
    int letters;
    float seconds;
  } cases[] = {{10, 5.f}, {40, 8.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    SpeechBubble& b = Bubble();
    b.Say(std::string(static_cast<std::size_t>(c.letters), 'a'), nullptr, true);
    (void)b.StartRoutine(b.Show());
    // The show time counts from the end of the typing, so the typing is waited out first and left
    // out of the measurement below.
    SecondsUntil([&] { return !b.IsTeletyping(); });
    EXPECT_EQ(b.labelRichText->text.size(), static_cast<std::size_t>(c.letters));
    EXPECT_NEAR(SecondsUntil([&] { return b.clicked; }), c.seconds, 2 * kFrame);
  }
}

// Each letter's width over its laid-out width: its scale on the curve.
TEST_F(TutorialTest, LettersGrowAroundTheirCentresAlongTheCurveAsTheCursorPasses) {
  SpeechBubble& b = Bubble();
  // With a straight curve from (0, 0) to (1, 1) a letter's scale equals its progress, so the
  // expected values can be worked out by hand.
  b.teletypeLetterScale = host::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  b.Say("abcde", nullptr, true);
  // Show is not started, so no routine moves the cursor and the test can place it exactly.
  b.gameObject().SetActive(true);
  b.StartTeleType();
  ASSERT_EQ(b.teletypeLength, 5);
  const host::ui::Text& label = *b.labelRichText;
  const std::vector<host::Vector3>& laid = label.meshVertices(0);
  ASSERT_EQ(b.copyOfVertices.size(), 1u);
  const std::vector<host::Vector3>& grown = b.copyOfVertices[0];
  ASSERT_EQ(grown.size(), laid.size());
  // Vertices v and v + 1 of a letter differ in x, v and v + 2 in y. Dividing the grown width by
  // the laid-out width leaves the scale alone, whatever the font size.
  const auto scaleOf = [&](int letter) {
    const auto v = static_cast<std::size_t>(label.characterInfo()[static_cast<std::size_t>(letter)].vertexIndex);
    return (grown[v + 1].x - grown[v].x) / (laid[v + 1].x - laid[v].x);
  };
  // Nothing is grown before the cursor moves.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 0.f) << i;

  // A letter's progress is (cursor - letter) / teletypeEffectLength, held between 0 and 1. With
  // the cursor at 3.5 and a length of 3, letter 0 has 3.5 / 3 and is capped at 1, letter 2 has 1.5
  // / 3 = 0.5, and letter 4 has not been reached and stays at 0.
  b.teletypeIndex = 3.5f;
  b.RefreshTeleType();
  const float expected[] = {1.f, 2.5f / 3.f, 1.5f / 3.f, 0.5f / 3.f, 0.f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(scaleOf(i), expected[i], 1e-5f) << i;
  // Scaled about its own centre.
  const auto v = static_cast<std::size_t>(label.characterInfo()[2].vertexIndex);
  // The sum of two opposite edges is twice the centre, so equal sums before and after mean that
  // the letter grew without moving.
  EXPECT_NEAR(grown[v].x + grown[v + 1].x, laid[v].x + laid[v + 1].x, 1e-3f);
  EXPECT_NEAR(grown[v].y + grown[v + 2].y, laid[v].y + laid[v + 2].y, 1e-3f);
}

TEST_F(TutorialTest, ATapTypesFiveTimesFasterAndTheNextClosesTheBubble) {
  // The untouched bubble gives the reference time for the same 60 letters.
  SpeechBubble& slow = Bubble();
  slow.Say(std::string(60, 'a'), nullptr, true);
  (void)slow.StartRoutine(slow.Show());
  const float typing = SecondsUntil([&] { return !slow.IsTeletyping(); });
  SpeechBubble& fast = Bubble();
  fast.Say(std::string(60, 'a'), nullptr, true);
  (void)fast.StartRoutine(fast.Show());
  // Once the cursor is past 0 the opening teletypeWait is over. The tap therefore speeds up only
  // the typing itself, which is why the wait is taken off the reference time before dividing by 5.
  SecondsUntil([&] { return fast.teletypeIndex > 0.f; });
  fast.OnClick();
  EXPECT_FALSE(fast.clicked);
  const float hurried = SecondsUntil([&] { return !fast.IsTeletyping(); });
  EXPECT_NEAR(hurried, (typing - fast.teletypeWait) / 5.f, 3 * kFrame);
  // The same call now closes the bubble, because the typing has ended; it also switches the click
  // button off, so that no further tap arrives through it.
  fast.OnClick();
  EXPECT_TRUE(fast.clicked);
  EXPECT_FALSE(fast.clickHandler->gameObject().activeSelf());
}

TEST_F(TutorialTest, TheScaleLayerFollowsTheScreenShape) {
  // 1600 x 1000 is a ratio of 1.6 and gets scale175; 1920 x 1080 is about 1.78 and gets
  // scaleNormal.
  struct Case {
    int width, height;
    float scale;
  } cases[] = {{1600, 1000, 70.f}, {1920, 1080, 90.f}};
  for (const Case& c : cases) {
    // The screen size has to be set before Say, as the scale is read right after it with no frame
    // in between.
    host::Screen::SetSize(c.width, c.height);
    SpeechBubble& b = Bubble();
    b.Say("Hi", nullptr, false);
    EXPECT_FLOAT_EQ(b.scaleLayer->localScale().x, c.scale) << c.width;
  }
}

TEST_F(TutorialTest, APoseChangeKeepsTheCharacterAndAnotherOneReplacesIt) {
  // Characters start inactive, so being active later proves that the action showed them.
  auto make = [](const std::string& name) {
    host::GameObject& go = host::GameObject::Create(name);
    for (const char* pose : {"Calm", "Glad"}) Child(go, pose).AddComponent<CharacterPose>();
    auto& c = go.AddComponent<Character>();
    c.FindPoses();
    go.SetActive(false);
    return &c;
  };
  Character* a = make("A");
  Character* b = make("B");
  // No dialogue is started here to prepare these statics, so the test fills them itself and lists
  // both characters in the left corner under their names.
  ActionCharacter::current.emplace();
  ActionCharacter::characters.emplace();
  (*ActionCharacter::characters)[ActionCharacter::Corner::Left] = {{"A", host::Ref<Character>(a)},
                                                                   {"B", host::Ref<Character>(b)}};
  // The text is never looked at; it is just a component that can run routines.
  auto& runner = host::GameObject::Create("Runner").AddComponent<host::ui::Text>();
  auto show = [&](Character* who, const std::string& pose) {
    ActionCharacter action;
    action.prefab = host::Ref<Character>(who);
    action.pose = pose;
    bool done = false;
    (void)runner.StartRoutine(RunAction(action, done));
    // The action and the flag are locals that the routine refers to, so it has to end before this
    // lambda returns; the loop gives it at most 20 frames.
    for (int i = 0; i < 20 && !done; ++i) Steps(1);
    EXPECT_TRUE(done);
  };
  show(a, "Calm");
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(a->currentPose->gameObject().name(), "Calm");
  show(a, "Glad");
  // Same character, other pose: the corner must still hold the same object, not a fresh copy.
  EXPECT_EQ(ActionCharacter::Shown(ActionCharacter::Corner::Left), a);
  EXPECT_EQ(a->currentPose->gameObject().name(), "Glad");
  show(b, "Calm");
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(ActionCharacter::Shown(ActionCharacter::Corner::Left), b);
}

TEST_F(TutorialTest, TheHandGoesBackAndForthOrFlashesOverOneSlot) {
  // An L-shaped path whose slots stand at world positions equal to their board coordinates, so the
  // hand's position can be compared directly with a cell.
  std::vector<int2> path{int2(0, 0), int2(2, 0), int2(2, 2)};
  for (const int2& p : path) {
    host::GameObject& go = host::GameObject::Create("Slot");
    go.transform().SetPosition(host::Vector3{static_cast<float>(p.x), static_cast<float>(p.y), 0.f});
    Slot::all[p] = host::Ref<Slot>(&go.AddComponent<Slot>());
  }
  host::GameObject& go = host::GameObject::Create("Hand");
  go.AddComponent<host::SpriteRenderer>();
  auto& hand = go.AddComponent<DialogueHelper>();
  hand.Initialize();
  hand.loopingMode = DialogueHelper::LoopingMode::PingPong;
  hand.autohide = false;
  hand.Show(path);
  std::vector<int2> visited;
  // A cell is noted only when the hand stands exactly on it and it differs from the last one
  // noted, so resting on a slot for several frames counts once.
  for (int i = 0; i < 120; ++i) {
    Steps(1);
    const host::Vector3 at = go.transform().position();
    for (const int2& p : path)
      if (at.x == static_cast<float>(p.x) && at.y == static_cast<float>(p.y) && (visited.empty() || visited.back() != p))
        visited.push_back(p);
  }
  // Must be an ASSERT: the comparison below reads the first five entries, and a shorter list would
  // be read past its end.
  ASSERT_GE(visited.size(), 5u);
  EXPECT_EQ(std::vector<int2>(visited.begin(), visited.begin() + 5),
            (std::vector<int2>{path[0], path[1], path[2], path[1], path[0]}));

  auto& one = host::GameObject::Create("One").AddComponent<DialogueHelper>();
  one.Initialize();
  // The first hand would otherwise go on looping, as its autohide is off.
  DialogueHelper::StopActive();
  Steps(1);
  one.Show(std::vector<int2>{path[0]});
  Steps(4);
  // The mode was never set on this hand; a path of one cell makes Show choose Flash.
  EXPECT_EQ(one.loopingMode, DialogueHelper::LoopingMode::Flash);
}

TEST_F(TutorialTest, RepeatedCircleEffectsScaleFromTheFirstValues) {
  auto& hand = host::GameObject::Create("Hand").AddComponent<DialogueHelper>();
  auto& px = host::GameObject::Create("Circle").AddComponent<host::ParticleSystem>();
  px.shapeRadius = 1.f;
  px.rateOverTime = 10.f;
  hand.HighlightCirclePx = host::Ref<host::ParticleSystem>(&px);
  hand.circleRadius = 1.f;
  hand.PlayCircleEffect(1.6f);  // r = 1.6 * 0.5 * 1.25 = 1
  // r = 3.2 * 0.5 * 1.25 = 2, twice circleRadius, so radius 1 becomes 2 and rate 10 becomes 20.
  // The repeated call must give the same; scaling from the current values would give 4 and 40.
  hand.PlayCircleEffect(3.2f);
  hand.PlayCircleEffect(3.2f);
  EXPECT_FLOAT_EQ(px.shapeRadius, 2.f);
  EXPECT_FLOAT_EQ(px.rateOverTime, 20.f);
}

TEST_F(TutorialTest, WaitingForMovesHandsTheBoardBack) {
  for (bool skipMatching : {false, true}) {
    SCOPED_TRACE(skipMatching);
    SessionInfo& session = Session(10);
    // Stands for one open dialogue, so that IsShowing can only turn false through the wait itself.
    Dialogue::dialogShowingCounter = 1;
    ActionWaitMoves wait;
    wait.movesNumber = 2;
    wait.skipMatching = skipMatching;
    auto& runner = host::GameObject::Create("Runner").AddComponent<host::ui::Text>();
    bool done = false;
    (void)runner.StartRoutine(RunAction(wait, done));
    // Holds with no frame stepped: StartRoutine runs the action up to its first suspension.
    EXPECT_FALSE(Dialogue::IsShowing());
    // The target is 10 - 2 = 8 moves left. After this move 9 are left, so the wait goes on.
    session.BurnMove();
    Steps(2);
    EXPECT_FALSE(done);
    session.BurnMove();
    if (!skipMatching) {
      Steps(2);
      EXPECT_FALSE(done);  // the chips of the move still have to fall
      // The routine must see Gravity in a frame of its own before Wait returns. Without the step
      // in between it would keep waiting for Gravity.
      session.rule->mode = PlayingMode::Gravity;
      Steps(1);
      session.rule->mode = PlayingMode::Wait;
    }
    // The wait ends in the next frame (at once with "skip"): the dialogue
    // holds the board again, and goes on 0.1 s later.
    Steps(1);
    EXPECT_TRUE(Dialogue::IsShowing());
    EXPECT_FALSE(done);
    Steps(3);
    EXPECT_TRUE(done);
    Dialogue::dialogShowingCounter = 0;
  }
}

TEST_F(TutorialTest, AStoryLevelIsMarkedPlayedOnceItsFieldExists) {
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  SessionInfo& session = Session(1);
  // Replaces the design made by Session, since the statistic is looked up by level number and
  // needs a known one.
  auto design = std::make_unique<LevelDesign>();
  design->number = 12;
  session.SetDesign(std::move(design));
  auto& rule = host::GameObject::Create("Story").AddComponent<StoryRule>();
  rule.OnFieldIsCreated();
  const User::LevelStatistic* s = CurrentUser::main()->GetLevelStatistic(12);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->mapDialogIsPlayed);
  EXPECT_EQ(s->bestScore, 1);
  EXPECT_FALSE(session.settings.sBoostersEnable);
  EXPECT_TRUE(rule.ChecFilter("Story"));
  EXPECT_FALSE(rule.IsThereAnySolutions());
}

// Runs a stage of the machine and notes its end.
host::Routine RunStage(host::Routine stage, bool& done) {
  // The stage is taken by value and moved into the await, so it lives as long as this routine
  // needs it.
  co_await std::move(stage);
  done = true;
}

TEST_F(TutorialTest, AStoryLevelsResultWaitsForItsDialogue) {
  auto& rule = host::GameObject::Create("Story").AddComponent<StoryRule>();
  struct Case {
    PlayingMode mode;
    int showing;
    bool doneAfterTwoFrames;
  };
  // Only TargetChecking with a dialogue on screen is held back. The Gravity case shows that a
  // dialogue alone does not delay other modes, and the two cases with a count of 0 pass straight
  // through.
  for (const Case c : {Case{PlayingMode::Gravity, 1, true}, Case{PlayingMode::Wait, 0, true},
                       Case{PlayingMode::TargetChecking, 0, true}, Case{PlayingMode::TargetChecking, 1, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Dialogue::dialogShowingCounter = c.showing;
    bool done = false;
    (void)rule.StartRoutine(RunStage(rule.SessionModes(c.mode), done));
    Steps(2);
    EXPECT_EQ(done, c.doneAfterTwoFrames);
    // With the count back at 0 the held case can finish; the others are done already.
    Dialogue::dialogShowingCounter = 0;
    Steps(2);
    EXPECT_TRUE(done);
  }
}

}  // namespace
