/*
 * Checks dialogue scripts at two levels: turning XML text into action lists, and playing those
 * lists frame by frame on a live dialogue. The script tests go through Read, which takes the same
 * route as a level's own record. The run tests skip XML: Make hands a dialogue ready-built
 * actions, mostly RecordingAction, and the order of calls is then read from the shared hooks list.
 * Time moves only through Steps and Seconds, so a test can look at the state just before and just
 * after a deadline.
 */
#include "match3/story/dialogue.h"

#include <gmock/gmock.h>

#include "core/content.h"
#include "host/testing/log_capture.h"
#include "host/ui/image.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/dialogue_settings.h"
#include "match3/story/limit_actions.h"
#include "match3/story/speech_bubble.h"
#include "match3/story/wait_actions.h"
#include "match3/story/zqk_dialogue.h"
#include "match3/field/slot.h"
#include "match3/ui/ui_test_fixture.h"
#include "host/core/time.h"

namespace {

using Kestav::GameCore::int2;

// Stores the script in a fresh record through GetActionParameter and reads it back with
// GetActionList, so these tests also cover where a record keeps its script.
Dialogue::ActionList Read(const std::string& script) {
  ILevelExtension::LevelExtensionInfo info;
  Dialogue::GetActionParameter(info).Text = script;
  return Dialogue::GetActionList(info);
}

std::vector<std::string> Names(const Dialogue::ActionList& list) {
  std::vector<std::string> names;
  for (const auto& a : list) names.emplace_back(a->ClassName());
  return names;
}

TEST(DialogueScriptTest, ReadsTheScriptAndDropsWhatDoesNotRead) {
  // An unknown element is dropped; so is an action whose number does not read.
  EXPECT_EQ(Names(Read("<s><ActionDelay>2</ActionDelay><Nothing/><ActionShader on=\"1\"/></s>")),
            (std::vector<std::string>{"ActionDelay", "ActionShader"}));
  // Only the action with the bad number goes; the element after it is still read.
  EXPECT_EQ(Names(Read("<s><ActionWaitMoves moves=\"x\"/><ActionUIBlocker/></s>")),
            (std::vector<std::string>{"ActionUIBlocker"}));
  // Malformed text, empty text and a record that never got a script all end in an empty list, with
  // nothing thrown.
  EXPECT_TRUE(Read("not xml").empty());
  EXPECT_TRUE(Read("").empty());
  ILevelExtension::LevelExtensionInfo none;
  EXPECT_TRUE(Dialogue::GetActionList(none).empty());

  // With localized set to 1 the line is a key, and the text attribute beside it is left unread.
  auto say = Read("<s><ActionSay localized=\"1\" key=\"Hello\" text=\"Ignored\"/></s>");
  ASSERT_EQ(say.size(), 1u);
  EXPECT_EQ(static_cast<ActionSay&>(*say[0]).key, "Hello");
  EXPECT_EQ(static_cast<ActionSay&>(*say[0]).text, "");

  // Equals-1 booleans and non-zero booleans.
  struct Case {
    // The two readings part on "2": ActionUIBlocker takes it as false because it is not 1,
    // ActionShader as true because it is not 0.
    const char* text;
    bool equals1;
    bool readsNonZero;  // false: the action fails to read
    bool nonZero;
  } cases[] = {{"true", false, false, false}, {"2", false, true, true}, {"1", true, true, true}, {"0", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto blocker = Read(std::string("<s><ActionUIBlocker blocked=\"") + c.text + "\"/></s>");
    // The blocker survives even "true", which simply reads as false. Its field starts as true, so
    // a false here proves that the attribute was read and not skipped.
    ASSERT_EQ(blocker.size(), 1u);
    EXPECT_EQ(static_cast<ActionUIBlocker&>(*blocker[0]).blocked, c.equals1);
    auto shader = Read(std::string("<s><ActionShader on=\"") + c.text + "\"/></s>");
    // The non-zero reading needs a number, so "true" costs the whole action and the list comes
    // back empty.
    ASSERT_EQ(shader.size(), c.readsNonZero ? 1u : 0u);
    if (c.readsNonZero) {
      EXPECT_EQ(static_cast<ActionShader&>(*shader[0]).isOn, c.nonZero);
    }
  }

  auto limit = Read("<s><ActionLimitInteraction slots=\"(1, 2);(3, 4)\"/></s>");
  ASSERT_EQ(limit.size(), 1u);
  EXPECT_EQ(static_cast<ActionLimitInteraction&>(*limit[0]).slots, (std::vector<int2>{int2(1, 2), int2(3, 4)}));
  // The display name loses the "Action" prefix and gets a space before each further capital.
  EXPECT_EQ(ActionInfo::DisplayName("ActionWaitNextMove"), "Wait Next Move");
}

TEST(DialogueScriptTest, EveryActionKindRoundTrips) {
  // Non-default settings for each kind the registry knows.
  const std::string script =
      "<s><ActionSettings mBooster=\"1\" sBooster=\"1\" rollback=\"1\" hints=\"0\" limit=\"0\" shader=\"1\" keyPath=\"L\"/>"
      "<ActionSkipButton type=\"1\" label=\"E\"/><ActionShader on=\"1\"/>"
      "<ActionAnimation clipName=\"Wave\" target=\"0\" wait=\"0\"/><ActionDelay>1.1</ActionDelay>"
      "<ActionCharacter corner=\"1\" type=\"1\" pose=\"Happy\"/>"
      "<ActionSay corner=\"2\" size=\"2\" teletype=\"0\" localized=\"0\" text=\"Hi\"/>"
      "<ActionLimitInteraction slots=\"(1, 2)\" disable=\"1\"/><ActionLimitInteractionAdvanced type=\"3\" disable=\"1\"/>"
      "<ActionUIBlocker blocked=\"0\"/><ActionWaitMoves skip=\"1\" remain=\"1\" drag=\"1\" moves=\"3\" blocked=\"0\"/>"
      "<ActionWaitNextMove skip=\"1\"/><ActionWaitNextMoveOnLimit skip=\"1\" blocked=\"0\"/>"
      "<ActionHelper slots=\"(0, 1);(2, 3)\" looping=\"1\" looptime=\"0.5\" circle=\"1.5\" autohide=\"0\"/>"
      "<ActionHelperOnLimits looping=\"3\" looptime=\"2\" autohide=\"0\" circle=\"0.25\"/>"
      "<ActionHighlightSlots slots=\"(4, 4)\" autohide=\"0\"/><ActionAddBomb slots=\"(1, 1)\"/></s>";
  Dialogue::ActionList first = Read(script);
  // Elements that fail to read are dropped silently, so without this count a broken kind would
  // just be absent from the loop below. A new kind added to the script must raise the number.
  EXPECT_EQ(first.size(), 17u);
  for (const auto& action : first) {
    SCOPED_TRACE(action->ClassName());
    // The first writing is compared with the writing of its own re-read, not with the script text,
    // so attribute order and number format in the script do not matter.
    pugi::xml_document once, twice;
    pugi::xml_node root = once.append_child("s");
    ActionInfo::ToXML(root, *action);
    std::unique_ptr<ActionInfo> back = ActionInfo::Parse(root.first_child());
    ASSERT_NE(back, nullptr);
    ActionInfo::ToXML(twice.append_child("s"), *back);
    std::ostringstream a, b;
    once.save(a);
    twice.save(b);
    EXPECT_EQ(a.str(), b.str());
    // Nothing of the script is lost on the way.
    EXPECT_NE(a.str().find(action->ClassName()), std::string::npos);
  }
  // A helper without slots leaves the attribute out instead of writing an empty one.
  pugi::xml_document empty;
  ActionInfo::ToXML(empty.append_child("s"), ActionHelper());
  std::ostringstream text;
  empty.save(text);
  EXPECT_EQ(text.str().find("slots"), std::string::npos);
}

// Records the hooks it sees as "<own index>:<hook>[<other index>]".
std::vector<std::string> hooks;
// Logs every hook call into the shared list. It is built directly in the tests and never read from
// a script, so its XML methods are empty.
class RecordingAction : public ActionOf<RecordingAction> {
 public:
  static constexpr const char* kClassName = "ActionRecording";
  int index = 0;
  // Seconds that Logic lasts; with 0 it finishes without yielding a frame.
  float wait = 0.f;
  void Serialize(pugi::xml_node) const override {}
  void Deserialize(const pugi::xml_node&) override {}
  void Note(const std::string& what) { hooks.push_back(std::to_string(index) + ":" + what); }
  void OnDialogueCreated() override { Note("created"); }
  void OnDialogueStart() override { Note("start"); }
  // Each action hears about every action's start, its own included, so "1:begin0" means that
  // action 1 was told of action 0 starting.
  void OnActionStart(ActionInfo& a) override { Note("begin" + Name(a)); }
  void OnActionComplete(ActionInfo& a) override { Note("end" + Name(a)); }
  // Scripts mix in real actions: those are named by their class.
  static std::string Name(ActionInfo& a) {
    // Non-recording actions have no index, and the failed cast sends them to their class name.
    auto* recording = dynamic_cast<RecordingAction*>(&a);
    return recording != nullptr ? std::to_string(recording->index) : std::string(a.ClassName());
  }
  void OnDialogueComplete() override { Note("complete"); }
  // Waits its time unless skipped, as the real actions do.
  host::Routine Logic() override {
    // Returning before the note is what lets a test tell an action passed over by a skip from one
    // that ran: the former leaves no "logic" entry.
    if (IsSkipped()) co_return;
    Note("logic");
    // The skip state is looked at again on each frame, so a skip during the wait ends it at the
    // next resume.
    for (float left = wait; left > 0.f && !IsSkipped(); left -= host::Time::DeltaTime()) co_yield nullptr;
  }
};

class DialogueRunTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The list is a global and would otherwise carry entries over from the test before.
    hooks.clear();
  }
  template <class D = Dialogue>
  D& Make(std::vector<std::unique_ptr<ActionInfo>> list) {
    // Setup gets an empty record, so the ready-made list is put in afterwards and the creation
    // step is done by hand. The owner is set before OnDialogueCreated so that a hook can already
    // reach its dialogue.
    D& d = host::GameObject::Create("Dialogue").AddComponent<D>();
    d.Setup(ILevelExtension::LevelExtensionInfo());
    d.actions = std::move(list);
    for (auto& a : *d.actions) {
      a->dialogue = &d;
      a->OnDialogueCreated();
    }
    return d;
  }
  static std::unique_ptr<ActionInfo> Rec(int index, float wait = 0.f) {
    auto a = std::make_unique<RecordingAction>();
    a->index = index;
    a->wait = wait;
    return a;
  }
  // Adding a half before the cast rounds to the nearest frame; plain truncation could lose a frame
  // when the division lands just under a whole number.
  static void Seconds(float s) { Steps(static_cast<int>(s / kFrame + 0.5f)); }
};

TEST_F(DialogueRunTest, HooksRunOnEveryActionInScriptOrder) {
  Dialogue::ActionList list;
  for (int i = 0; i < 3; ++i) list.push_back(Rec(i));
  Dialogue& d = Make(std::move(list));
  d.Show();
  // None of the actions waits, so a few frames are enough for the whole dialogue.
  Steps(3);
  const std::vector<std::string> expected{
      "0:created", "1:created", "2:created", "0:start", "1:start", "2:start",  //
      "0:begin0",  "1:begin0",  "2:begin0",  "0:logic", "0:end0",  "1:end0",  "2:end0",
      "0:begin1",  "1:begin1",  "2:begin1",  "1:logic", "0:end1",  "1:end1",  "2:end1",
      "0:begin2",  "1:begin2",  "2:begin2",  "2:logic", "0:end2",  "1:end2",  "2:end2",
      "0:complete", "1:complete", "2:complete"};
  EXPECT_EQ(hooks, expected);
  EXPECT_EQ(Dialogue::dialogShowingCounter, 0);
}

TEST_F(DialogueRunTest, ASecondDialogueGivesUpAfterFiveSeconds) {
  Dialogue::ActionList first;
  // Twenty seconds keep the first dialogue showing long past the point where the second gives up.
  first.push_back(Rec(0, 20.f));
  Make(std::move(first)).Show();
  Steps(1);
  Dialogue::ActionList second;
  second.push_back(Rec(7));
  Dialogue& late = Make(std::move(second));
  // The dialogue destroys itself, after which the plain reference must not be used; the Ref turns
  // false instead.
  host::Ref<Dialogue> lateRef(&late);
  late.Show();
  // 4.8 seconds, then 0.5 more, put the two checks on either side of the five-second limit.
  Seconds(4.8f);
  EXPECT_TRUE(lateRef);
  EXPECT_TRUE(Dialogue::IsShowing());
  Seconds(0.5f);
  EXPECT_FALSE(lateRef);  // gave up and killed itself
  EXPECT_THAT(hooks, testing::Not(testing::Contains("7:logic")));
  // The completion hook runs even though no action did, so whatever actions undo there is undone
  // on this path too.
  EXPECT_THAT(hooks, testing::Contains("7:complete"));
  // The one left is the first dialogue's turn. The late one never got a turn and so must not give
  // one back.
  EXPECT_EQ(Dialogue::dialogShowingCounter, 1);
}

TEST_F(DialogueRunTest, AMissingBubbleTemplateStillEndsTheDialogue) {
  // A template registry without bubble templates.
  host::GameObject& registry = host::GameObject::Create("Content");
  registry.SetActive(false);
  registry.AddComponent<Kestav::GameCore::Content>();
  registry.SetActive(true);
  host::testing::LogCapture log;
  auto say = std::make_unique<ActionSay>();
  say->text = "Hello";
  Dialogue::ActionList list;
  list.push_back(std::move(say));
  Dialogue& d = Make(std::move(list));
  host::Ref<Dialogue> ref(&d);
  d.Show();
  Steps(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Dialogue::dialogShowingCounter, 0);
  EXPECT_FALSE(Dialogue::IsShowing());
  // No corner is set on the action, so the template named here is that of the default corner.
  EXPECT_TRUE(log.Contains("ActionSay: OnDialogueStart: no speech bubble template \"LeftSpeechBubble\""));
}

TEST_F(DialogueRunTest, AKilledDialogueGivesItsTurnBack) {
  Dialogue::ActionList list;
  list.push_back(Rec(0, 10.f));
  Dialogue& d = Make(std::move(list));
  d.Show();
  Steps(2);
  EXPECT_EQ(Dialogue::dialogShowingCounter, 1);
  d.Kill();
  // No frame passes between the kill and this check: the turn has to be given back within Kill
  // itself.
  EXPECT_EQ(Dialogue::dialogShowingCounter, 0);
  EXPECT_THAT(hooks, testing::Contains("0:complete"));
}

TEST_F(DialogueRunTest, DelayLastsItsTimeAndASkipCutsIt) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    auto delay = std::make_unique<ActionDelay>();
    // 1.1 is no multiple of the 0.25 step: four steps make 1.0 and 0.1 is left. Being alive at
    // 1.05 and gone at 1.15 rules out both dropping the rest and rounding it up to 1.25.
    delay->duration = 1.1f;
    Dialogue::ActionList list;
    list.push_back(std::move(delay));
    ZQKDialogue& d = Make<ZQKDialogue>(std::move(list));
    host::Ref<Dialogue> ref(&d);
    d.Show();
    if (skip) {
      // Two frames go by first, so the skip meets a dialogue that is already under way.
      Steps(2);
      d.Skip();
      Seconds(0.25f);
      EXPECT_FALSE(ref);
      continue;
    }
    Seconds(1.05f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
  }
}

TEST_F(DialogueRunTest, TheShadeFadesInAndOut) {
  ZQKDialogue& d = Make<ZQKDialogue>({});
  host::GameObject& shade = host::GameObject::Create("Shade");
  d.ShaderLayer = host::Ref<host::ui::Image>(&shade.AddComponent<host::ui::Image>());
  d.SetShader(true);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(d.ShaderLayer->color.a, 0.4f);
  EXPECT_TRUE(ZQKDialogue::IsShadedForAutoplayer);
  d.SetShader(false);
  Seconds(0.45f);
  // The shade object has to stay active until the fade is over, or the fade-out would not be seen;
  // it goes off between 0.45 and 0.5 seconds.
  EXPECT_TRUE(shade.activeSelf());
  Seconds(0.05f);
  EXPECT_FALSE(shade.activeSelf());
  EXPECT_FALSE(ZQKDialogue::IsShadedForAutoplayer);
}

TEST_F(DialogueRunTest, SkipJumpsToItsLabel) {
  // SkipOn E, a long delay, another, Label E, a last one: the skip during
  // the first ends it, passes the second and runs the last.
  auto skipOn = std::make_unique<ActionSkipButton>();
  skipOn->type = ActionSkipButton::Types::SkipOn;
  skipOn->labelID = "E";
  auto label = std::make_unique<ActionSkipButton>();
  // The type is left at its default, which is the label kind.
  label->labelID = "E";
  Dialogue::ActionList list;
  list.push_back(std::move(skipOn));
  list.push_back(Rec(1, 10.f));
  list.push_back(Rec(2, 10.f));
  list.push_back(std::move(label));
  list.push_back(Rec(4, 0.5f));
  ZQKDialogue& d = Make<ZQKDialogue>(std::move(list));
  d.Show();
  Steps(2);
  EXPECT_TRUE(d.IsSkipButtonOn);
  // The tester's skip request is taken by the dialogue.
  Dialogue::IsSkipped = true;
  // One frame is enough for the dialogue to take the static request and clear it, so it cannot
  // skip a later dialogue.
  Steps(1);
  EXPECT_FALSE(Dialogue::IsSkipped);
  // Shorter than the last action's 0.5 seconds, so the dialogue is still running at the checks.
  // IsSkipping is therefore false because the label was reached, not because everything ended.
  Seconds(0.2f);
  EXPECT_THAT(hooks, testing::Not(testing::Contains("2:logic")));
  EXPECT_THAT(hooks, testing::Contains("4:logic"));
  EXPECT_FALSE(d.IsSkipping);
}

TEST_F(DialogueRunTest, AnEmptyLimitBlocksEverySlotAndDisableFreesThem) {
  auto block = std::make_unique<ActionLimitInteraction>();
  auto free = std::make_unique<ActionLimitInteraction>();
  free->disable = true;
  ActionLimitInteraction* blocking = block.get();
  Dialogue::ActionList list;
  list.push_back(std::move(block));
  list.push_back(Rec(1, 1.f));
  list.push_back(std::move(free));
  list.push_back(Rec(3, 1.f));
  Make(std::move(list)).Show();
  (void)blocking;
  Steps(2);
  // A list that is present but empty blocks every slot, while no list at all means no limit, hence
  // the two separate checks.
  ASSERT_TRUE(Slot::interactive.has_value());
  EXPECT_TRUE(Slot::interactive->empty());
  // This passes the first one-second wait but not the second. The dialogue is still open, so the
  // limit was lifted by the disabling action and not by the clean-up at completion.
  Seconds(1.1f);
  EXPECT_FALSE(Slot::interactive.has_value());
}

}  // namespace
