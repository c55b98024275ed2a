/*
 * Builds boards through FieldAssistant from designs written in memory or loaded from a content
 * folder, then checks the slots, contents, log lines and set-up order that result. The content
 * kinds in the unnamed namespace write what they see into the globals setups and chipFrames, and
 * the plain chip also advances a fake clock, which lets the time slicing be measured without real
 * waiting. The fixture registers the types first, then the templates, then adds the assistant; a
 * test fills a design and calls Build before it looks at slots. Those globals outlive a fixture,
 * so SetUp resets them.
 */
#include "match3/field/field_assistant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/content.h"
#include "core/errors.h"
#include "host/core/object.h"
#include "host/core/routine.h"
#include "host/core/time.h"
#include "host/data/paths.h"
#include "host/data/resources.h"
#include "host/render/render_types.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/text/number_format.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot_renderer.h"
#include "match3/meta/current_user.h"
#include "match3/session/level_design.h"
#include "match3/session/level_extension.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;
using Type = SlotContent::Type;

namespace {

// What the kinds below saw, in order: "<template> <position> <record value>".
std::vector<std::string> setups;
// Wall-clock cost of making one plain chip; advances the fake clock.
host::testing::FakeClock* clock = nullptr;
// Read each time a plain chip initialises, so a test can change the cost between two builds. At
// zero the chips leave the fake clock where it is.
std::chrono::milliseconds chipCost{0};
// The frame each plain chip was made in.
std::vector<int> chipFrames;

// Writes one line to setups, for example "SimpleChip (2, 5) 2" for a chip whose colour value is 2.
// The overload further down shares the name but builds a design record instead.
void Record(const ISlotContent& content, Slot* slot, SlotContent& info, const char* parameter) {
  setups.push_back(content.gameObject().name() + " " + slot->position.ToString() + " " +
                   host::text::ToString(info[parameter].Float));
}

// The plain chip of the Add tests: it carries IDefaultSlotContent, which the StoneChip template's
// kind lacks, and only slots holding such a chip are picked when Add has to choose one for a chip
// or block.
class PlainChip : public field_test::TestChip, public IDefaultSlotContent, public INeedToBeSetup {
 public:
  // Counts set-ups that come without a design record, as when Add makes the chip during play;
  // set-ups from a record go to setups instead.
  int onSetup = 0;
  void Initialize() override {
    TestChip::Initialize();
    // Notes the frame before the clock moves, so the chip that uses up a slice is still counted in
    // the frame that made it.
    chipFrames.push_back(host::Time::FrameCount());
    if (clock != nullptr) clock->Advance(chipCost);
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override {
    colorValue = static_cast<ItemColor>(static_cast<int>(info["color"].Float));
    Record(*this, slot, info, "color");
  }
  void OnSetup(Slot*) override { ++onSetup; }
};

class SetupBlock : public field_test::TestBlock, public INeedToBeSetup {
 public:
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override { Record(*this, slot, info, "layer"); }
  void OnSetup(Slot*) override {}
};

class SetupBigBlock : public field_test::TestBigBlock, public INeedToBeSetup {
 public:
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override { Record(*this, slot, info, "layer"); }
  void OnSetup(Slot*) override {}
};

// Stands in for a generator: a modifier set up from its record.
class SetupModifier : public field_test::TestModifier, public INeedToBeSetup {
 public:
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override { Record(*this, slot, info, "delay"); }
  void OnSetup(Slot*) override {}
};

// Writes a line containing " setup ", which content lines do not have; the dialogue test filters
// on that word to pick out the extensions.
class TestExtension : public ILevelExtension {
 public:
  void Setup(const LevelExtensionInfo& record) override {
    setups.push_back(gameObject().name() + " setup " + host::text::ToString(record.levelParameters.size()));
  }
};

// A dialogue that records its set-up like the other extensions; its kind
// decides whether field creation starts it.
class TestDialogue : public Dialogue {
 public:
  enum class Kind { None, Map, Level };
  // Static, so that one assignment reaches the registered template and the copies made from it
  // alike. SetUp puts it back to None.
  static inline Kind kind = Kind::None;
  void Setup(const LevelExtensionInfo& record) override {
    setups.push_back(gameObject().name() + " setup " + host::text::ToString(record.levelParameters.size()));
  }
  bool IsMapDialogue() const override { return kind == Kind::Map; }
  bool IsLevelDialogue() const override { return kind == Kind::Level; }
};

// Builds a design record. With no parameter name given, value is ignored and the record carries no
// parameter.
SlotContent Record(const std::string& name, Type type, const std::string& parameter = "", float value = 0) {
  SlotContent c(name, type);
  if (!parameter.empty()) c[parameter].Float = value;
  return c;
}

class FieldAssistantTest : public field_test::FieldFixture {
 protected:
  // The base SetUp must come first, because it resets the process state and registers the host,
  // core and field types that the kinds and templates below build on. It also makes the running
  // session, still without a design.
  void SetUp() override {
    FieldFixture::SetUp();
    setups.clear();
    chipFrames.clear();
    chipCost = std::chrono::milliseconds(0);
    clock = &fakeClock;
    auto& reg = host::TypeRegistry::Main();
    RegisterSessionTypes(reg);
    host::Reflect<PlainChip>(reg, "PlainChip", "IChip");
    host::Reflect<field_test::TestChip>(reg, "TestChip", "IChip");
    host::Reflect<SetupBlock>(reg, "SetupBlock", "IBlock");
    host::Reflect<SetupBigBlock>(reg, "SetupBigBlock", "IBigBlock");
    host::Reflect<SetupModifier>(reg, "SetupModifier", "ISlotModifier");
    host::Reflect<TestExtension>(reg, "TestExtension", "ILevelExtension");
    host::Reflect<TestDialogue>(reg, "TestDialogue", "ILevelExtension");
    TestDialogue::kind = TestDialogue::Kind::None;

    host::GameObject& object = host::GameObject::Create("Content");
    // The object stays inactive until cItems is complete, so the registry starts with the full
    // list. A template added after activation needs the registry rebuilt by hand, as the slot mesh
    // test does.
    object.SetActive(false);
    auto& registry = object.AddComponent<Content>();
    // Wall comes before Dialogue on purpose of the bad-records test: a lookup that fell back to
    // the first registered extension would make a Wall there, and the count of extensions would
    // show it.
    registry.cItems.emplace_back(Template<TestExtension>("Wall"));
    // Kept so that a test can destroy the template and see field creation fail without it.
    slotTemplate = &Template<Slot>("Slot");
    registry.cItems.emplace_back(*slotTemplate);
    registry.cItems.emplace_back(Template<PlainChip>("SimpleChip"));
    registry.cItems.emplace_back(Template<field_test::TestChip>("StoneChip"));
    registry.cItems.emplace_back(Template<SetupBlock>("SimpleBlock"));
    registry.cItems.emplace_back(Template<SetupModifier>("Generator"));
    registry.cItems.emplace_back(Template<SetupBigBlock>("BigBlock"));
    registry.cItems.emplace_back(Template<TestDialogue>("Dialogue"));
    registry.cItems.emplace_back(Template<LevelRule>("SwapRule"));
    object.SetActive(true);

    field = &host::GameObject::Create("Field").AddComponent<FieldAssistant>();
  }
  void TearDown() override {
    // The clock is a member of this fixture while the pointer is global, so the pointer is cleared
    // before the fixture goes away.
    clock = nullptr;
    FieldFixture::TearDown();
  }

  static ISlotContent* TemplateOf(const std::string& name) { return Content::GetTemplate<ISlotContent>(name); }

  // Gives the session an empty design and returns a reference to it. The session owns the design
  // from then on, and tests go on adding records through the reference until they call Build.
  LevelDesign& Design(int w, int h) {
    auto design = std::make_unique<LevelDesign>();
    *design->fieldSize = int2(w, h);
    // The dialogue test writes its played flag to the statistic of this same level number; the two
    // must agree.
    design->number = 4;
    LevelDesign& d = *design;
    SessionInfo::current()->SetDesign(std::move(design));
    return d;
  }
  // A w x h design of plain chips (colour 1) with generators on the top row.
  LevelDesign& ChipDesign(int w, int h) {
    LevelDesign& d = Design(w, h);
    // Rows run in the outer loop, so a 2 x 2 design lists (0, 0), (1, 0), (0, 1), (1, 1). The slot
    // mesh test expects its cells in that order.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        SlotSettings& s = d.slots.emplace_back(x, y);
        s.content.push_back(Record("SimpleChip", Type::Chip, "color", 1));
        if (y == h - 1) s.content.push_back(Record("Generator", Type::Modifier, "delay", 0.2f));
      }
    return d;
  }

  // Runs the building routine as the session does; the number of frames
  // it took (the first one included).
  int Build() {
    // The first slice runs inside StartRoutine, which is why the count starts at 1; a routine that
    // ends at once, as without a design, gives exactly 1. The limit of 10000 keeps a routine that
    // does not end from hanging the test.
    host::RoutineHandle handle = field->StartRoutine(field->CreateField());
    int frames = 1;
    while (host::RoutineScheduler::Main().IsRunning(handle) && frames < 10000) {
      host::Host::Step(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }

  // Without a condition this counts all live slot contents: chips, blocks and modifiers together.
  static int Live(const std::function<bool(ISlotContent*)>& condition = nullptr) {
    return ILiveContent::Count<ISlotContent>(condition);
  }

  host::testing::FakeClock fakeClock;
  host::GameObject* slotTemplate = nullptr;
  FieldAssistant* field = nullptr;
};

TEST_F(FieldAssistantTest, SampleLevelWithBlocksAndBigObjectBuildsOverSeveralFramesAndRemovesCleanly) {
  const auto contentDir = host::Paths::ContentDir();
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  const auto asset = host::Resources::LoadText("Levels/1");
  const std::string text = asset ? asset->text : std::string();
  // Restored before the assertion below, which leaves the test on failure and would otherwise
  // leave the changed folder behind.
  host::Paths::SetContentDir(contentDir);
  ASSERT_FALSE(text.empty());

  std::vector<std::string> order[2];
  int frames[2] = {0, 0};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    setups.clear();
    chipFrames.clear();
    // The first run costs no clock time, the second 10 ms a chip, so only the slicing differs
    // between the two.
    chipCost = std::chrono::milliseconds(run == 0 ? 0 : 10);
    auto design = LevelDesign::Deserialize(std::string_view(text), "Levels/1");
    // The design gets a big object the level text does not count on: its home is (3, 2) and its
    // shape reaches (4, 3), so both slots must name the same block further down.
    BigObjectSettings& big = design->bigObjects.emplace_back(int2(3, 2));
    big.content = Record("BigBlock", Type::Block, "layer", 2);
    SessionInfo::current()->baked = false;
    SessionInfo::current()->SetDesign(std::move(design));

    host::testing::LogCapture log;
    frames[run] = Build();
    order[run] = setups;

    ASSERT_EQ(Slot::all.size(), 81u);
    EXPECT_EQ(Live([](ISlotContent* c) { return dynamic_cast<PlainChip*>(c) != nullptr; }), 76);
    EXPECT_EQ(Live([](ISlotContent* c) { return dynamic_cast<SetupBlock*>(c) != nullptr; }), 5);
    EXPECT_EQ(Live([](ISlotContent* c) { return dynamic_cast<SetupModifier*>(c) != nullptr; }), 9);
    Slot* slot = Slot::HasSlot(2, 5);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->gameObject().name(), "Slot_2x5");
    // A slot stands at the centre of its cell, with cells 0.7 apart here: column 2 gives 2.5 * 0.7
    // = 1.75 and row 5 gives 5.5 * 0.7 = 3.85.
    EXPECT_EQ(slot->transform().position(), host::Vector3(2.5f * 0.7f, 5.5f * 0.7f, 0.0f));
    EXPECT_EQ(slot->transform().parent(), field->sceneFolder.get());
    EXPECT_EQ(field->sceneFolder->gameObject().name(), "SceneFolder");
    EXPECT_NE(slot->nearSlot[Kestav::GameCore::Side::Top].get(), nullptr);  // wired together
    ASSERT_NE(Slot::HasSlot(3, 2)->block(), nullptr);
    EXPECT_EQ(Slot::HasSlot(3, 2)->block()->gameObject().name(), "BigBlock");
    EXPECT_EQ(Slot::HasSlot(4, 3)->block(), Slot::HasSlot(3, 2)->block());
    EXPECT_EQ(Slot::HasSlot(2, 5)->chip()->colored()->color(), ItemColor::Red);  // read from its record
    EXPECT_EQ(log.Entries().size(), 0u);

    host::GameObject* folder = &field->sceneFolder->gameObject();
    // Refs are taken while the objects still live, because they read as null after destruction,
    // whereas the plain pointers would dangle.
    host::Ref<host::GameObject> folderRef(folder);
    host::Ref<Slot> slotRef(slot);
    field->RemoveField();
    EXPECT_EQ(field->sceneFolder.get(), nullptr);
    // Destruction is deferred: the assistant lets go of the folder at once, but the objects go
    // only when a frame has run.
    host::Host::Step(1.0f / 60.0f);
    EXPECT_EQ(folderRef.get(), nullptr);
    EXPECT_EQ(slotRef.get(), nullptr);
    EXPECT_TRUE(ILiveContent::all().empty());
    EXPECT_EQ(Slot::all.size(), 81u);  // names destroyed slots until the next field
    // The key is still in Slot::all, but its slot is destroyed, and HasSlot answers null for that.
    EXPECT_EQ(Slot::HasSlot(2, 5), nullptr);
  }
  // Without work that takes time, the one slice is the first slot; with it,
  // the board spreads over many frames, about one per 0.05 s of work.
  EXPECT_EQ(frames[0], 2);
  // 76 chips at 10 ms make 760 ms of work, about 15 slices of 50 ms. Even at 6 chips a frame it
  // takes 13 frames, so 12 leaves a little room.
  EXPECT_GE(frames[1], 12) << frames[1];
  // No frame does more than about 0.05 s of work (5 chips of 10 ms, plus the one that crossed it).
  std::map<int, int> chipsPerFrame;
  // Holds the frames of the second run alone, since the list is cleared at the start of each run.
  for (int frame : chipFrames) ++chipsPerFrame[frame];
  for (const auto& [frame, count] : chipsPerFrame) EXPECT_LE(count, 6) << "frame " << frame;
  // 76 chips, 5 blocks, 1 big block, 9 generators set up from their records,
  // in the same order however the work was sliced.
  EXPECT_EQ(order[1].size(), 91u);
  EXPECT_EQ(order[0], order[1]);
  // The big block covers several slots but is set up once, at its home slot, with the layer value
  // 2 from its record.
  EXPECT_NE(std::find(order[1].begin(), order[1].end(), "BigBlock (3, 2) 2"), order[1].end());
}

TEST_F(FieldAssistantTest, TwoRecordsAtOnePositionGiveOneSlotFromTheFirst) {
  LevelDesign& d = Design(4, 6);
  d.slots.emplace_back(0, 0).content.push_back(Record("SimpleChip", Type::Chip, "color", 1));
  d.slots.emplace_back(2, 5).content.push_back(Record("SimpleChip", Type::Chip, "color", 2));
  SlotSettings& second = d.slots.emplace_back(2, 5);
  second.content.push_back(Record("SimpleChip", Type::Chip, "color", 3));
  second.content.push_back(Record("SimpleBlock", Type::Block, "layer", 1));

  host::testing::LogCapture log;
  Build();
  EXPECT_EQ(Slot::all.size(), 2u);
  int named = 0;
  // Looks through live objects, not Slot::all: that map has one entry per position and would hide
  // a second slot object of the same name. The comparison adds 1 for a match and 0 otherwise.
  for (Slot* s : ILiveContent::GetAll<Slot>()) named += s->gameObject().name() == "Slot_2x5";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(log.Count("Already contained:(2, 5)"), 1);
  Slot* slot = Slot::HasSlot(2, 5);
  EXPECT_EQ(slot->block(), nullptr);
  EXPECT_EQ(slot->chip()->colored()->color(), ItemColor::Blue);
  // One chip for each of the two slots; neither the chip nor the block of the second record was
  // made.
  EXPECT_EQ(Live(), 2);
  // The set-up pass reads the first record and reports the other one.
  EXPECT_EQ(setups, (std::vector<std::string>{"SimpleChip (0, 0) 1", "SimpleChip (2, 5) 2"}));
  EXPECT_EQ(log.Count("FieldAssistant: CreateField: a second set-up record of \"SimpleChip\" at (2, 5)"), 1);
}

TEST_F(FieldAssistantTest, BadRecordsAreLoggedAndSkippedAndTheRestIsBuilt) {
  LevelDesign& d = Design(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) d.slots.emplace_back(x, y).content.push_back(Record("SimpleChip", Type::Chip));
  // Here x is the outer loop, so a slot's index is x * 3 + y, and 1 * 3 + 1 = 4.
  d.slots[4].content = {Record("Nope", Type::Chip)};  // (1, 1)
  d.slots.emplace_back(7, 1).content.push_back(Record("SimpleChip", Type::Chip));
  d.slots.emplace_back(-1, 0);
  // In order: a name without a template, a template that is no big object, a home off the 3 x 3
  // board, a shape that crosses its edge, and one that fits at (0, 0) and also covers (1, 1).
  struct BigCase {
    int2 position;
    const char* name;
  } bigs[] = {{{1, 1}, "Missing"},     {{1, 1}, "SimpleBlock"}, {{5, 5}, "BigBlock"},
              {{2, 2}, "BigBlock"},    {{0, 0}, "BigBlock"}};
  for (const BigCase& b : bigs) d.bigObjects.emplace_back(b.position).content = Record(b.name, Type::Block);
  d.extensions.emplace_back();  // a type that was not registered
  d.extensions.emplace_back(Content::GetTemplate<ILevelExtension>("Dialogue"));

  host::testing::LogCapture log;
  Build();
  EXPECT_EQ(Slot::all.size(), 9u);
  // The slot itself is built; just the content with the unknown name is left out, which leaves 8
  // plain chips of 9.
  EXPECT_EQ(Slot::HasSlot(1, 1)->chip(), nullptr);
  EXPECT_EQ(Live([](ISlotContent* c) { return dynamic_cast<PlainChip*>(c) != nullptr; }), 8);
  EXPECT_TRUE(log.Contains("\"Nope\" at (1, 1) names no template"));
  EXPECT_TRUE(log.Contains("slot at (7, 1) lies off the board"));
  EXPECT_TRUE(log.Contains("slot at (-1, 0) lies off the board"));
  EXPECT_TRUE(log.Contains("big object \"Missing\" at (1, 1) names no template"));
  EXPECT_TRUE(log.Contains("\"SimpleBlock\" at (1, 1) is no big object"));
  EXPECT_TRUE(log.Contains("\"BigBlock\" at (5, 5) has no home slot"));
  EXPECT_TRUE(log.Contains("\"BigBlock\" at (2, 2) reaches off the board"));
  EXPECT_TRUE(log.Contains("an extension of an unregistered type is skipped"));
  // Only the big object that fits is made; the skipped one left no block behind.
  EXPECT_EQ(Live([](ISlotContent* c) { return dynamic_cast<SetupBigBlock*>(c) != nullptr; }), 1);
  EXPECT_EQ(Slot::HasSlot(2, 2)->block(), nullptr);
  EXPECT_NE(Slot::HasSlot(1, 1)->block(), nullptr);
  // The empty extension record did not make the first registered extension.
  EXPECT_EQ(ILiveContent::Count<ILevelExtension>(), 1);
  // Being the last line shows that extensions are set up after the slot contents. The 0 is the
  // number of level parameters in the record.
  EXPECT_EQ(setups.back(), "Dialogue setup 0");
  // A position of 0 means that the entry begins with the prefix, so this also catches log lines
  // from elsewhere.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("FieldAssistant: CreateField: "), 0u) << entry.text;
}

TEST_F(FieldAssistantTest, MapDialoguesNeverStartAndLevelDialoguesOnlyUntilPlayed) {
  using Kind = TestDialogue::Kind;
  // A missing profile counts as not played. The last row shows that the played flag holds back
  // level dialogues only: a dialogue of neither kind starts in spite of it.
  struct Case {
    Kind kind;
    bool profile;
    bool played;  // the profile's record of level 4
    bool started;
  } cases[] = {
      {Kind::Map, false, false, false},  {Kind::Map, true, false, false},  {Kind::Level, false, false, true},
      {Kind::Level, true, false, true},  {Kind::Level, true, true, false}, {Kind::None, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << c.profile << c.played);
    LevelDesign& d = ChipDesign(2, 2);
    ILevelExtension::LevelExtensionInfo wall(Content::GetTemplate<ILevelExtension>("Wall"));
    // One parameter makes the wall's line read "Wall setup 1". The wall is expected in every case,
    // so a skipped dialogue must not stop the extensions around it.
    wall.levelParameters.emplace_back("w");
    d.extensions.push_back(wall);
    ILevelExtension* dialogue = Content::GetTemplate<ILevelExtension>("Dialogue");
    d.extensions.emplace_back(dialogue);
    TestDialogue::kind = c.kind;
    if (c.profile) {
      CurrentUser::SetMain(std::make_unique<CurrentUser>());
      const bool played = c.played;
      CurrentUser::main()->UpdateLevelStatistic(4, [=](User::LevelStatistic& s) { s.levelDialogIsPlayed = played; });
    }
    Build();
    std::vector<std::string> started;
    for (const std::string& line : setups)
      if (line.find(" setup ") != std::string::npos) started.push_back(line);
    std::vector<std::string> expected{"Wall setup 1"};
    if (c.started) expected.emplace_back("Dialogue setup 0");
    EXPECT_EQ(started, expected);
    EXPECT_EQ(ILiveContent::Count<ILevelExtension>(), static_cast<int>(expected.size()));
    // Resets the world by hand so that no profile, field or log of set-ups carries into the next
    // case. Template pointers are fetched anew in each pass for the same reason. The closing SetUp
    // pairs with the TearDown that the framework runs at the end.
    TearDown();
    SetUp();
  }
}

TEST_F(FieldAssistantTest, TheRulesSlotMeshIsMadeUnderTheSceneFolderOverTheDesignCells) {
  host::RegisterRenderTypes(host::TypeRegistry::Main());
  host::GameObject& meshTemplate = host::GameObject::Create("SlotMesh");
  meshTemplate.SetActive(false);
  meshTemplate.AddComponent<host::MeshFilter>();
  meshTemplate.AddComponent<host::MeshRenderer>();
  SlotRenderer& reference = meshTemplate.AddComponent<SlotRenderer>();
  // The template gets a place and a scale of its own so that the checks for zero and one below
  // prove that the copy's transform was reset, not merely inherited.
  meshTemplate.transform().SetLocalPosition(host::Vector3(3.0f, 4.0f, 5.0f));
  meshTemplate.transform().SetLocalScale(host::Vector3(2.0f, 2.0f, 2.0f));
  Content* registry = Content::main();
  registry->cItems.emplace_back(meshTemplate);
  registry->content = {};  // rebuilt with the template added here
  registry->Initialize();
  // The rule names the mesh template that field creation copies; the session already refers to
  // this rule.
  rule->slotRenderer = host::Ref<SlotRenderer>(&reference);
  LevelDesign& d = ChipDesign(2, 2);
  d.slots.emplace_back(1, 0);  // a second record of a cell: one slot, meshed once
  Build();

  auto renderers = ILiveContent::GetAll<SlotRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  SlotRenderer* mesh = renderers[0];
  EXPECT_EQ(mesh->transform().parent(), field->sceneFolder.get());
  EXPECT_EQ(mesh->transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(mesh->transform().localScale(), host::Vector3::One());
  // Design order with x running fastest, and (1, 0) listed once although two records name it.
  EXPECT_EQ(*mesh->slots, (std::vector<int2>{int2(0, 0), int2(1, 0), int2(0, 1), int2(1, 1)}));
  ASSERT_NE(mesh->mesh, nullptr);
  EXPECT_GT(mesh->mesh->vertexCount(), 0);
  EXPECT_EQ(mesh->meshHolder()->mesh(), mesh->mesh);
  EXPECT_EQ(reference.mesh, nullptr);  // the template is left alone

  field->RemoveField();
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(ILiveContent::GetAll<SlotRenderer>().empty());
}

TEST_F(FieldAssistantTest, WithoutASlotTemplateTheRoutineFailsBeforeAnySlot) {
  ChipDesign(2, 2);
  // Destroyed at once, not at the end of a frame, because no frame runs before the routine looks
  // for the template.
  host::Object::DestroyImmediate(slotTemplate);
  host::Routine routine = field->CreateField();
  try {
    // Stepped by hand so that the exception comes out of MoveNext into this try block. Calling
    // CreateField above must not throw by itself, as it stands outside the block.
    while (routine.MoveNext()) {
    }
    FAIL() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), FieldAssistant::kNoSlotTemplate);
  }
  EXPECT_TRUE(Slot::all.empty());
  EXPECT_EQ(Live(), 0);
}

TEST_F(FieldAssistantTest, WithoutADesignNothingIsBuilt) {
  host::testing::LogCapture log;
  // The fixture's session has no design unless a test sets one, so the routine ends in its first
  // slice.
  EXPECT_EQ(Build(), 1);
  EXPECT_EQ(field->sceneFolder.get(), nullptr);
  EXPECT_EQ(log.Count("FieldAssistant: CreateField: there is no running level"), 1);
}

// ---- Contents put in during play ------------------------------------------

TEST_F(FieldAssistantTest, AddReplacesThePlainChipKeepingItsColourAndPlace) {
  ChipDesign(3, 3);
  Build();
  Slot* slot = Slot::HasSlot(1, 1);
  IChip* old = slot->chip();
  // Raised 0.3 above the slot so that the position check can tell the old chip's place from the
  // slot's own.
  old->transform().SetPosition(slot->transform().position() + host::Vector3(0.0f, 0.3f, 0.0f));  // falling in
  std::vector<std::string> events;
  // Both connections are declared after events, so they disconnect before the vector they write to
  // is destroyed.
  host::ScopedConnection prepare = Project::onSlotContentPrepareToDestroy.Add(
      [&events, old](ISlotContent* c) { events.push_back(c == old ? "prepare old" : "prepare other"); });
  host::ScopedConnection destroyed =
      Project::onSlotContentDestroyed.Add([&events](ISlotContent*) { events.push_back("destroyed"); });
  SessionInfo::current()->score = 0;

  ISlotContent* made = FieldAssistant::Add(TemplateOf("SimpleChip"), slot, ItemColor::Unknown);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(slot->chip(), made);
  EXPECT_EQ(made->colored()->color(), ItemColor::Green);
  // The replaced chip can still be read here, as its destruction waits for the next frame.
  EXPECT_EQ(made->transform().position(), old->transform().position());
  EXPECT_EQ(made->transform().parent(), &slot->transform());
  EXPECT_EQ(made->slot(), slot);
  EXPECT_EQ(made->gameObject().name(), "SimpleChip");
  EXPECT_EQ(static_cast<PlainChip*>(made)->onSetup, 1);
  host::Ref<IChip> oldRef(old);
  host::Host::Step(1.0f / 60.0f);
  EXPECT_EQ(oldRef.get(), nullptr);
  // A replacement announces the old chip once but sends no destroyed event and earns no score,
  // unlike a chip destroyed by a hit.
  EXPECT_EQ(events, std::vector<std::string>{"prepare old"});
  EXPECT_EQ(SessionInfo::current()->score, 0);

  // An explicit colour wins; a coordinate without a slot gives none.
  EXPECT_EQ(FieldAssistant::Add(TemplateOf("SimpleChip"), int2(2, 2), ItemColor::Purple)->colored()->color(),
            ItemColor::Purple);
  EXPECT_EQ(FieldAssistant::Add(TemplateOf("SimpleChip"), int2(5, 5), ItemColor::Green), nullptr);
  EXPECT_EQ(FieldAssistant::Add<SetupBlock>(int2(5, 5), ItemColor::Unknown), nullptr);
  // This slot had no block, so nothing is replaced and the chip stays beneath.
  ISlotContent* block = FieldAssistant::Add<SetupBlock>(int2(0, 0), ItemColor::Unknown);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(Slot::HasSlot(0, 0)->block(), block);
  EXPECT_NE(Slot::HasSlot(0, 0)->chip(), nullptr);  // a block covers the chip
}

TEST_F(FieldAssistantTest, AddWithoutASlotPicksOnlySuitableActiveSlots) {
  LevelDesign& d = Design(4, 1);
  // One slot for each way to qualify or fail: a plain chip under a block, a chip that is not
  // plain, an uncovered plain chip with a generator, and an empty slot. For a chip or block only
  // the third suits.
  d.slots.emplace_back(0, 0).content = {Record("SimpleChip", Type::Chip), Record("SimpleBlock", Type::Block)};
  d.slots.emplace_back(1, 0).content = {Record("StoneChip", Type::Chip)};
  d.slots.emplace_back(2, 0).content = {Record("SimpleChip", Type::Chip), Record("Generator", Type::Modifier)};
  d.slots.emplace_back(3, 0);
  Build();

  // A chip or a block goes only where a plain chip stands without a block.
  for (int i = 0; i < 10; ++i) {
    // The pick is random, so one call could be right by luck; ten calls make a wrong candidate
    // likely to show. Each new chip is plain again, which keeps (2, 0) suitable for the next call.
    ISlotContent* chip = FieldAssistant::Add(TemplateOf("SimpleChip"), nullptr, ItemColor::Unknown);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->slot()->position, int2(2, 0));
  }
  // A modifier never joins one of exactly its own type.
  std::unordered_set<int2> picked;
  // Three slots start without a generator and each call fills one, so three calls use them all up
  // and the fourth, below, finds none. insert reports false in second if a slot comes up twice.
  for (int i = 0; i < 3; ++i) {
    ISlotContent* modifier = FieldAssistant::Add(TemplateOf("Generator"), nullptr, ItemColor::Unknown);
    ASSERT_NE(modifier, nullptr);
    EXPECT_TRUE(picked.insert(modifier->slot()->position).second);
  }
  EXPECT_EQ(picked, (std::unordered_set<int2>{int2(0, 0), int2(1, 0), int2(3, 0)}));
  const int before = Live();
  EXPECT_EQ(FieldAssistant::Add(TemplateOf("Generator"), nullptr, ItemColor::Unknown), nullptr);

  // Every plain chip covered: nothing suits a bomb-like chip.
  FieldAssistant::Add<SetupBlock>(int2(2, 0), ItemColor::Unknown);
  const int withBlock = Live();
  // The block joins the chip in its slot, so the count rises by one; a replacement would have left
  // it unchanged.
  EXPECT_EQ(withBlock, before + 1);
  EXPECT_EQ(FieldAssistant::Add(TemplateOf("StoneChip"), nullptr, ItemColor::Unknown), nullptr);
  EXPECT_EQ(Live(), withBlock);
}

TEST_F(FieldAssistantTest, CreateNewContentStandsAtTheSlotPlusTheOffset) {
  LevelDesign& d = Design(2, 1);
  d.slots.emplace_back(0, 0);
  d.slots.emplace_back(1, 0);
  host::GameObject& projectObject = host::GameObject::Create("Project");
  // Must exist before Build, which takes the cell size from it: at 1.0 the slot in column 1, row 0
  // stands at (1.5, 0.5), where the other tests have cells of 0.7.
  projectObject.AddComponent<Project>().slot_offset = 1.0f;
  Build();
  Slot* slot = Slot::HasSlot(1, 0);
  EXPECT_EQ(slot->transform().position(), host::Vector3(1.5f, 0.5f, 0.0f));
  EXPECT_EQ(FieldAssistant::CreateNewContent(TemplateOf("SimpleChip"), nullptr, host::Vector3::Zero(),
                                             ItemColor::Red),
            nullptr);
  // The slot has no chip to take a place from, so the offset applies: 0.5 + 2.0 = 2.5 in height.
  ISlotContent* made =
      FieldAssistant::CreateNewContent(TemplateOf("SimpleChip"), slot, host::Vector3(0.0f, 2.0f, 0.0f), ItemColor::Red);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), host::Vector3(1.5f, 2.5f, 0.0f));
  EXPECT_EQ(made->colored()->color(), ItemColor::Red);
  EXPECT_EQ(slot->chip(), made);
  // Made from a live copy, the new one is named after that copy.
  ISlotContent* copy = FieldAssistant::CreateNewContent(made, Slot::HasSlot(0, 0), host::Vector3::Zero(), ItemColor::Blue);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject().name(), "SimpleChip");
  EXPECT_TRUE(copy->EqualContent(made));
}

}  // namespace
