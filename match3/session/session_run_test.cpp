/*
 * Plays whole levels through a session: it is built from a design, spends moves, answers for its
 * goals, is saved, restored and replaced. Scripted goals and rules are registered as templates, so
 * designs name them and the session makes them itself; a test then reaches the made object by a
 * cast and sets its answers. Much of the state is static (the running session, the selected
 * design, the live slots, the store, the seed), so order matters: a level list must exist before a
 * restore looks its level up, and live slots before a save writes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <limits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/data/key_value_store.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "match3/field/chip_physic.h"
#include "match3/field/slot.h"
#include "match3/session/deep_level_edges.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/session_test_fixture.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {

// A goal whose answers the test sets; it steers deep levels when asked to.
class ScriptedGoal : public ILevelGoal, public IDeepLevelGoal {
 public:
  // Public, because a test changes the answers on the goal the session made, after the level has
  // started.
  bool complete = false;
  bool failed = false;
  int change = 0;
  DeepLevelDirection direction = DeepLevelDirection::Down;
  int remaining = 0;  // read from "count", saved as "count"
  bool IsComplete() override { return complete; }
  bool IsFailed() override { return failed; }
  DeepLevelDirection GetDirection() override { return direction; }
  int ChangeDeepIndex() override { return change; }
  void SetInfo(LevelGoalInfo& info, SessionInfo*) override { remaining = info["count"].Int(); }
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("count").set_value(remaining); }
  // The saved count goes back into the info, not into the goal. `remaining` gets it when SetInfo
  // reads that info, which is how a saved 7 replaces the 12 of the level file in the round trip.
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override {
    info["count"].SetInt(xml.attribute("count").as_int());
  }
};
// A type of its own, so that queries by exact type and by derived type give different answers; its
// direction also makes a deep level begin at the bottom window.
class UpGoal : public ScriptedGoal {
 public:
  UpGoal() { direction = DeepLevelDirection::Up; }
};

// Offers the colours that no neighbour already shows.
class AvoidingRule : public LevelRule {
 public:
  // With no neighbours all the colours pass; when the neighbours show every colour offered, the
  // list is empty. Offered Red, Green and Blue beside a Red and a Blue neighbour, it leaves Green.
  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType) override {
    std::vector<ItemColor> result;
    for (ItemColor c : colors) {
      bool seen = false;
      for (const auto& [side, near] : nears) seen |= near == c;
      if (!seen) result.push_back(c);
    }
    return result;
  }
};

// Carries one number through a save and a restore. ClassName returns the same text under which the
// round-trip test registers its maker, so the saved element can find that maker again.
class CountingProvider : public IReactionProvider {
 public:
  int counter = 0;
  std::string ClassName() const override { return "CountingProvider"; }
  std::function<host::Routine()> GetReactorLogic() override { return nullptr; }
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("counter").set_value(counter); }
  void Deserizalie(pugi::xml_node xml) override { counter = xml.attribute("counter").as_int(); }
};

// Reads its level's design every frame, as the opening does while it builds
// the field over several frames.
class DesignReadingRule : public LevelRule {
 public:
  // Static, so the count can still be read after the rule itself has been destroyed.
  static inline int reads = 0;
  void StartReading() { StartRoutine(ReadDesign(SessionInfo::current()->design())); }

 private:
  // The loop has no end of its own and holds a plain pointer to the session's design. Whoever
  // frees the design must have stopped this routine first, or the next frame reads freed memory.
  static host::Routine ReadDesign(const LevelDesign* design) {
    for (;;) {
      reads += design->width();
      co_yield nullptr;
    }
  }
};

SlotContent Chip(ItemColor color) {
  SlotContent c("SimpleChip", SlotContent::Type::Chip);
  c["color"].ItemColor = color;
  return c;
}

}  // namespace

class SessionRunTest : public SessionFixture {
 protected:
  // The scripted goals are registered under the names "CollectGoal" and "FloodGoal", so designs
  // naming these get goals the test controls. The templates have to be in cItems before Initialize
  // runs, because that call builds the lookup by name.
  void SetUp() override {
    SessionFixture::SetUp();
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<ScriptedGoal>(reg, "ScriptedGoal", "ILevelGoal");
    host::Reflect<UpGoal>(reg, "UpGoal", "ILevelGoal");
    host::Reflect<AvoidingRule>(reg, "AvoidingRule", "LevelRule");
    host::Reflect<DesignReadingRule>(reg, "DesignReadingRule", "LevelRule");
    host::Reflect<LevelAssistant>(reg, "LevelAssistant", "Component");
    Content* registry = Content::main();
    registry->cItems.emplace_back(Template<ScriptedGoal>("CollectGoal"));
    registry->cItems.emplace_back(Template<UpGoal>("FloodGoal"));
    registry->cItems.emplace_back(Template<AvoidingRule>("AvoidingRule"));
    registry->cItems.emplace_back(Template<DesignReadingRule>("DesignReadingRule"));
    registry->content = {};  // rebuilt with the templates added here
    registry->Initialize();
    // A fixed seed makes random colours repeatable. The mask generator is seeded by seed times
    // level number, so a design with the number 3 uses 77 * 3 = 231.
    Project::randomSeed = 77;
  }

  // A loaded design of the given size, every cell an open chip.
  static LevelDesign Design(int width, int height, const char* rule = "SwapRule") {
    LevelDesign d;
    d.type = host::Ref<LevelRule>(Content::GetTemplate<LevelRule>(rule));
    d.number = 3;
    *d.fieldSize = int2(width, height);
    d.randomizeColors = false;
    // Records run column by column: the slot at (x, y) has the index x * height + y. In a 3x3
    // design index 4 is (1, 1). Several tests pick slots by index and depend on this order.
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        SlotSettings s(x, y);
        s.content.push_back(Chip(ItemColor::Unknown));
        d.slots.push_back(s);
      }
    return d;
  }
  // A live slot at each position of the design, as its field has them: a
  // save writes the slots the field holds.
  static void LiveSlots(const LevelDesign& d) {
    for (const SlotSettings& record : d.slots) {
      Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
      // The position must be set before the next line uses it as the key. The game object owns the
      // slot; Slot::all holds a reference to it.
      slot.position = record.position;
      Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    }
  }
  // The static store on a file in the test's folder, opened afresh.
  void FileStore() {
    // Opening the same path again makes later reads come from the file, so a test can tell a value
    // that was written out from one only held in memory.
    host::Prefs::Close();
    host::Prefs::Use(std::make_unique<host::KeyValueStore>(storeDir_.Path() / "store.sqlite"));
  }
  // A count of 0 leaves the template's own parameter as it is, so this cannot be used to set a
  // zero. Goals must be added before the session is made, since the session plays a clone of the
  // design.
  static void AddGoal(LevelDesign& d, const char* name, int count = 0) {
    LevelGoalInfo info(Content::GetTemplate<ILevelGoal>(name));
    if (count) info["count"].SetInt(count);
    d.goals.push_back(info);
  }
  // Parameter 0 of a chip is its colour. A slot without a chip gives Unknown instead of being
  // passed over, so the result keeps the indices of the design's slots.
  static std::vector<ItemColor> Colors(const LevelDesign& d) {
    std::vector<ItemColor> out;
    for (const auto& s : d.slots) out.push_back(s.chip() ? s.chip()->parameters[0].ItemColor : ItemColor::Unknown);
    return out;
  }
  // One folder for the whole test, so that each FileStore call in it opens the same file.
  host::testing::TempDir storeDir_;
  // The list made here is also the one LevelAssistant::main() returns, through which a restore
  // finds the level its save names.
  LevelAssistant& Levels(std::vector<host::TextAsset> texts) {
    host::GameObject& object = host::GameObject::Create("Levels");
    LevelAssistant& levels = object.AddComponent<LevelAssistant>();
    levels.SetLevels(texts);
    return levels;
  }
};

TEST_F(SessionRunTest, MaskCases) {
  LevelDesign d = Design(1, 1);
  // Identity without a mask list and without random colours.
  SessionInfo::ColorMask identity = SessionInfo::GetMask(d);
  // The design's default of four colours gives four entries, Red to Yellow, each shown as itself.
  ASSERT_EQ(identity.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(identity.at(static_cast<ItemColor>(i)), static_cast<ItemColor>(i));

  // Random colours: the same seed and number give the same mask; four distinct colours.
  d.randomizeColors = true;
  SessionInfo::ColorMask a = SessionInfo::GetMask(d);
  EXPECT_EQ(a, SessionInfo::GetMask(d));
  std::vector<ItemColor> shown;
  for (const auto& e : a) shown.push_back(e.second);
  // std::unique only drops equal neighbours, so the colours must be sorted first; when it returns
  // the end, no colour was shown twice.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
  bool differs = false;
  // Two level numbers may draw the same mask by chance, so one difference among the numbers 4 to
  // 11 is enough.
  for (int n = 4; n < 12 && !differs; ++n) {
    d.number = n;
    differs = !(SessionInfo::GetMask(d) == a);
  }
  EXPECT_TRUE(differs);

  // A short list (a damaged file) is completed for the mask only.
  d.randomizeColors = false;
  d.colorCount = 3;
  *d.mask = {ItemColor::Purple};
  // Three colours but one list entry: Red takes the listed Purple, while Green and Blue have no
  // entry and stay themselves.
  SessionInfo::ColorMask shortMask = SessionInfo::GetMask(d);
  EXPECT_EQ(shortMask.at(ItemColor::Red), ItemColor::Purple);
  EXPECT_EQ(shortMask.at(ItemColor::Green), ItemColor::Green);
  EXPECT_EQ(shortMask.at(ItemColor::Blue), ItemColor::Blue);
  EXPECT_EQ(*d.mask, std::vector<ItemColor>{ItemColor::Purple});
}

TEST_F(SessionRunTest, AColourDrawnForAnOpenMaskEntryStaysInTheLoadedDesignForLaterPlays) {
  // Each play draws from the engine generator afresh; only the list keeps a colour.
  for (int run = 0; run < 10; ++run) {
    LevelDesign d = Design(1, 1);
    d.colorCount = 2;
    *d.mask = {ItemColor::Yellow, ItemColor::Unknown};
    // Another seed for each run, so that the open entry is tried with different draws and not with
    // one lucky colour.
    host::Random::InitState(static_cast<std::uint32_t>(run));
    // The session clones the design, but the mask list is shared between the two. That is why the
    // colour decided here can be read from d.mask below.
    SessionInfo first(d);
    EXPECT_EQ(first.colorMask.at(ItemColor::Red), ItemColor::Yellow);
    const ItemColor drawn = first.colorMask.at(ItemColor::Green);
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(drawn));
    EXPECT_NE(drawn, ItemColor::Yellow);
    EXPECT_EQ(*d.mask, (std::vector<ItemColor>{ItemColor::Yellow, drawn}));
    for (int later = 0; later < 5; ++later) {
      // The engine generator is seeded anew, so a second draw could give another colour. Equal
      // masks in all five later plays show that the entry is read from the list and no longer
      // drawn.
      host::Random::InitState(static_cast<std::uint32_t>(1000 + later));
      EXPECT_EQ(SessionInfo(d).colorMask, first.colorMask) << run << "/" << later;
    }
  }
}

TEST_F(SessionRunTest, BakingIsRepeatableAndLeavesTheLoadedDesignAlone) {
  LevelDesign d = Design(6, 6, "AvoidingRule");
  d.randomizeColors = true;
  // Taken before the first bake, to show afterwards that the colours were decided in the sessions'
  // clones while these records stayed open.
  const LevelDesign before = d;
  SessionInfo first(d);
  SessionInfo second(d);
  EXPECT_EQ(first.colorMask, second.colorMask);
  EXPECT_EQ(Colors(*first.design()), Colors(*second.design()));
  EXPECT_EQ(Colors(d), Colors(before));  // the loaded design is untouched
  // Every chip shows a colour of the mask's values; no two neighbours in a
  // row or column share one (the rule avoids them).
  const auto colors = Colors(*first.design());
  for (size_t i = 0; i < colors.size(); ++i) {
    bool inMask = false;
    for (const auto& e : first.colorMask) inMask |= e.second == colors[i];
    EXPECT_TRUE(inMask);
  }
  for (size_t i = 0; i + 1 < colors.size(); ++i) {
    // Index i + 1 is the next cell of the same column unless i ends the column: 5 is (0, 5) and 6
    // is (1, 0), which do not touch, so that pair is left out.
    if ((i + 1) % 6 != 0) {
      EXPECT_NE(colors[i], colors[i + 1]) << i;
    }
  }
  EXPECT_TRUE(first.IsBaked());
  EXPECT_NE(first.rule.get(), nullptr);
}

// A piece the design names that no template makes (a damaged or missing
// template) stops the level before anything of it is made, with a reason
// naming each such piece once; a level would otherwise start on a board
// with holes, or an empty board that never fills.
TEST_F(SessionRunTest, ALevelWhosePiecesCannotBeMadeFailsAtStartWithItsReason) {
  LevelDesign d = Design(3, 1);
  // "Nope" stands in slot 0 as a chip and in slot 2 as a block. The message counts records by
  // name, whatever their type, hence 2 for it and 1 for the big object "Gone".
  d.slots[0].content = {SlotContent("Nope", SlotContent::Type::Chip)};
  d.slots[2].content.push_back(SlotContent("Nope", SlotContent::Type::Block));
  d.bigObjects.emplace_back(int2(1, 0)).content = SlotContent("Gone", SlotContent::Type::Block);
  SessionInfo* before = SessionInfo::current();
  // Caught by hand because the full text is compared, which also fixes the order of the names:
  // slot pieces before big objects.
  try {
    SessionInfo session(d);
    FAIL() << "the level started";
  } catch (const Kestav::GameCore::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "SessionInfo: Bake: the level's pieces cannot be made: no template makes "
                 "\"Nope\" (2 records), \"Gone\" (1 record)");
  }
  EXPECT_EQ(SessionInfo::current(), before);
  EXPECT_TRUE(Kestav::GameCore::ILiveContent::GetAll<LevelRule>().empty());  // no rule was made for it

  // The same design with pieces that exist starts.
  d.slots[0].content = {Chip(ItemColor::Red)};
  // Removes only the block added above; the open chip that Design put into the slot remains.
  d.slots[2].content.pop_back();
  d.bigObjects.clear();
  EXPECT_NO_THROW(SessionInfo session(d));
}

TEST_F(SessionRunTest, BakingTakesTheFallingStrategyTheDesignNames) {
  RegisterChipPhysics(host::TypeRegistry::Main().Kinds<IChipPhysic>());
  ASSERT_NE(IChipPhysic::defaultPhysic(), nullptr);
  LevelDesign d = Design(4, 4);
  d.chipPhysic = "Straight";
  // The temporary session lives until the end of the full expression, so the strategy pointer
  // taken from it is still valid while GetName reads it.
  EXPECT_EQ(IChipPhysic::GetName(SessionInfo(d).chipPhysic.get()), "Straight");
  // An empty name and a name nobody registered both end at the default strategy; neither stops the
  // level.
  for (const char* name : {"", "No Such Physics"}) {
    d.chipPhysic = name;
    EXPECT_EQ(SessionInfo(d).chipPhysic, IChipPhysic::defaultPhysic()) << name;
  }
}

TEST_F(SessionRunTest, SlotColourCases) {
  LevelDesign d = Design(4, 1);
  // (0,0): open chip under a Blue block; (1,0): Universal only;
  // (2,0): Orange outside the four-colour mask; (3,0): open chip alone.
  SlotContent block("SimpleBlock", SlotContent::Type::Block);
  block["color"].ItemColor = ItemColor::Blue;
  d.slots[0].content.push_back(block);
  d.slots[1].content = {Chip(ItemColor::Universal)};
  d.slots[2].content = {Chip(ItemColor::Orange)};
  *d.mask = {ItemColor::Green, ItemColor::Red, ItemColor::Yellow, ItemColor::Blue};  // Blue shows as Yellow
  SessionInfo session(d);
  const auto& slots = session.design()->slots;
  // The open chip takes the colour of the block in its slot. The block is Blue, which this mask
  // shows as Yellow, so both pieces come out Yellow.
  EXPECT_EQ(slots[0].chip()->parameters[0].ItemColor, ItemColor::Yellow);
  EXPECT_EQ((*const_cast<SlotSettings&>(slots[0]).block())["color"].ItemColor, ItemColor::Yellow);
  // Universal passes through the mask unchanged. Orange has no entry among the four design colours
  // and comes out as Red, a colour that the mask does show.
  EXPECT_EQ(slots[1].chip()->parameters[0].ItemColor, ItemColor::Universal);
  EXPECT_EQ(slots[2].chip()->parameters[0].ItemColor, ItemColor::Red);
  EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(slots[3].chip()->parameters[0].ItemColor));
}

// A level file may repeat a position; the field keeps the first record of
// it (and says so), so the session starts and colours that record.
TEST_F(SessionRunTest, ARepeatedPositionStartsAndKeepsItsFirstRecordForTheField) {
  LevelDesign d = Design(2, 1);
  SlotSettings& again = d.slots.emplace_back(0, 0);
  again.content.push_back(Chip(ItemColor::Unknown));
  // A session is already in place, so the test can tell a start that replaced it from one that did
  // nothing.
  SessionInfo* running = SessionInfo::SetCurrent(std::make_unique<SessionInfo>());
  host::GameObject::Create("Sessions").AddComponent<SessionAssistant>();
  ASSERT_NO_THROW(SessionAssistant::main()->StartSession(d));
  SessionInfo* session = SessionInfo::current();
  ASSERT_NE(session, running);
  ASSERT_TRUE(session->IsBaked());
  const auto& slots = session->design()->slots;
  // The records are (0, 0), (1, 0) and (0, 0) again. Index 2 is the repeat, whose chip stays open
  // because the field takes index 0 for that position.
  ASSERT_EQ(slots.size(), 3u);  // the design stays as the file has it
  EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(slots[0].chip()->parameters[0].ItemColor));
  EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(slots[1].chip()->parameters[0].ItemColor));
  EXPECT_EQ(slots[2].chip()->parameters[0].ItemColor, ItemColor::Unknown);  // never built

  // The unfinished level is saved as the field was built: one slot a position.
  for (int x = 0; x < 2; ++x) {
    // Built by position and not with LiveSlots, which would go through all three records and meet
    // (0, 0) twice.
    Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
    slot.position = int2(x, 0);
    Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
  }
  const std::string saved = session->ToXml();
  Slot::all = {};
  int written = 0;
  for (std::size_t at = saved.find("<slot position="); at != std::string::npos; at = saved.find("<slot position=", at + 1))
    ++written;
  // Two, not three: the save follows the live slots, so the repeated record of the design does not
  // reach the text.
  EXPECT_EQ(written, 2) << saved;
}

TEST_F(SessionRunTest, MovesAndGoalQueries) {
  LevelDesign d = Design(1, 1);
  d.movesCount = 1;
  AddGoal(d, "CollectGoal");
  AddGoal(d, "FloodGoal");
  SessionInfo session(d);
  ASSERT_EQ(session.GetGoals().size(), 2u);
  // The level has one move. The first call spends it; the second returns false and leaves the
  // count at 0 instead of going below it.
  EXPECT_TRUE(session.BurnMove());
  EXPECT_FALSE(session.BurnMove());
  EXPECT_EQ(session.GetMovesCount(), 0);
  EXPECT_TRUE(session.OutOfLimit());
  session.AddMove();
  EXPECT_EQ(session.GetMovesCount(), 1);
  EXPECT_EQ(session.GetMovesCountAdded(), 1);

  auto* collect = dynamic_cast<ScriptedGoal*>(session.goals[0].get());
  auto* flood = dynamic_cast<UpGoal*>(session.goals[1].get());
  EXPECT_TRUE(session.IsLevelGoal<UpGoal>());
  EXPECT_FALSE(session.IsLevelGoal<ILevelGoal>());  // exact type only
  EXPECT_EQ(session.GetGoal<ScriptedGoal>(), collect);
  EXPECT_EQ(session.GetGoal<UpGoal>(), flood);
  // This query uses a dynamic cast, so a goal derived from T would answer too, unlike IsLevelGoal
  // and GetGoal, which compare exact types. Here the first match is the collect goal, still
  // incomplete.
  EXPECT_FALSE(session.IsCompleteTarget<ScriptedGoal>());  // the first goal derived from it
  EXPECT_FALSE(session.IsCompleteTarget());
  collect->complete = flood->complete = true;
  flood->failed = true;
  // A goal may report failed and complete at once. The failure is asked for before the call that
  // latches completion.
  EXPECT_TRUE(session.IsFaildedTarget());
  EXPECT_TRUE(session.IsCompleteTarget());
  collect->complete = false;
  EXPECT_TRUE(session.IsCompleteTarget());  // latched
  // The latch is checked before the goals are searched, so after completion the query by type
  // gives true as well.
  EXPECT_TRUE(session.IsCompleteTarget<UpGoal>());

  SessionInfo noGoals(Design(1, 1));
  EXPECT_TRUE(noGoals.IsCompleteTarget());
}

TEST_F(SessionRunTest, DeepWindow) {
  struct Case {
    const char* goal;
    // The lowest row of the first window. A field 25 rows high with a window of 9 starts at 25 - 9
    // = 16 when the goal leads down or there is no goal, and at 0 when it leads up.
    int start;
  } cases[] = {{"CollectGoal", 16}, {"FloodGoal", 0}, {nullptr, 16}};
  for (const Case& c : cases) {
    LevelDesign d = Design(9, 9);
    d.deep = true;
    d.deepHeight = 25;
    if (c.goal) AddGoal(d, c.goal);
    SessionInfo session(d);
    EXPECT_EQ(session.deepIndex, c.start) << (c.goal ? c.goal : "none");
    EXPECT_EQ(session.activeArea.position.y, c.start);
  }
  LevelDesign d = Design(9, 9);
  d.deep = true;
  AddGoal(d, "CollectGoal");
  SessionInfo session(d);
  auto* goal = dynamic_cast<ScriptedGoal*>(session.goals[0].get());
  // The goal asks for a change of 0, so nothing moves. The forced call on the next line reports a
  // move all the same.
  EXPECT_FALSE(session.DeepIndexUpdate(false));
  EXPECT_TRUE(session.DeepIndexUpdate(true));
  // 16 - 30 = -14 lies below the field, so the window stops at row 0; the active area follows it
  // there.
  goal->change = -30;
  EXPECT_TRUE(session.DeepIndexUpdate(false));
  EXPECT_EQ(session.deepIndex, 0);
  EXPECT_EQ(session.activeArea, Kestav::GameCore::area(int2(0, 0), int2(9, 9)));
  goal->change = 5;
  // A goal that is complete no longer steers: the window stays at 0 although the goal asks for 5
  // rows.
  goal->complete = true;
  EXPECT_FALSE(session.DeepIndexUpdate(false));
  EXPECT_EQ(session.deepIndex, 0);
}

TEST_F(SessionRunTest, DeepEdgesComeOnlyWithDeepLevelsAndGlideAtNineCellsASecondInRealTime) {
  host::GameObject& edgesTemplate = Template<DeepLevelEdges>("DeepLevelEdges");
  Content* registry = Content::main();
  registry->cItems.emplace_back(edgesTemplate);
  registry->content = {};
  registry->Initialize();

  LevelDesign flat = Design(9, 9);
  SessionInfo::SetCurrent(std::make_unique<SessionInfo>(flat));
  EXPECT_EQ(Kestav::GameCore::ILiveContent::Count<DeepLevelEdges>(), 0);

  LevelDesign d = Design(9, 9);
  d.deep = true;
  AddGoal(d, "CollectGoal");
  SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(d));
  ASSERT_EQ(Kestav::GameCore::ILiveContent::Count<DeepLevelEdges>(), 1);
  // The edges were made by the bake and belong to the live content; the test only borrows them and
  // gives them two objects whose positions it can read.
  DeepLevelEdges* edges = Kestav::GameCore::ILiveContent::GetAll<DeepLevelEdges>().front();
  host::GameObject& top = host::GameObject::Create("Top");
  host::GameObject& bottom = host::GameObject::Create("Bottom");
  edges->top = host::Ref<host::Transform>(&top.transform());
  edges->bottom = host::Ref<host::Transform>(&bottom.transform());
  session->DeepIndexUpdate(true);  // the window: rows 16 to 24

  const float offset = Project::SlotOffset();
  Project::onLevelStart.Raise();
  // The window covers 9 rows from row 16, so its upper border is at 16 + 9 = 25 cells and its
  // lower one at 16. The level's start puts both there at once, without a glide.
  EXPECT_FLOAT_EQ(top.transform().position().y, 25 * offset);
  EXPECT_FLOAT_EQ(bottom.transform().position().y, 16 * offset);

  // Nine rows down, with the game paused: one second of real time.
  host::Time::SetTimeScale(0.0f);
  // From 16 the window goes to row 7. With the time scale at 0, only a glide that runs on unscaled
  // time can get there.
  dynamic_cast<ScriptedGoal*>(session->goals[0].get())->change = -9;
  ASSERT_TRUE(session->DeepIndexUpdate(false));
  int frames = 0;
  // The small tolerance absorbs float error from adding up the steps, and the limit of 100 frames
  // turns an edge that never arrives into a failure instead of an endless loop.
  while (bottom.transform().position().y > 7 * offset + 1e-4f && frames < 100) {
    host::Host::Step(0.1f);
    ++frames;
  }
  // 9 cells at 9 cells a second take 1 second, which is 10 steps of 0.1.
  EXPECT_EQ(frames, 10);
  EXPECT_FLOAT_EQ(top.transform().position().y, 16 * offset);

  Project::onLevelEnd.Raise();
  EXPECT_FALSE(top.activeSelf());
  EXPECT_FALSE(bottom.activeSelf());
}

TEST_F(SessionRunTest, EventKeysAndTheStartedEvent) {
  CurrentUser& user = MakePlayer(5);
  user.sessionCount = 9;
  // The numbers come back in the keys below: best score 40, then 5 sessions, 2 successes, 2
  // failures and 1 escape. They are stored under level 3, the number that Design gives.
  user.UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s = {false, false, 40, 5, 2, 2, 1}; });
  SessionInfo session(Design(1, 1));
  EXPECT_EQ(EventNames("Level Session "), std::vector<std::string>{"Level Session Started"});
  EXPECT_EQ(events.back().keys,
            (std::vector<std::string>{"Level Number:3", "Score:0", "Best Score:40", "Total Session Count:9",
                                      "Session Count:5", "Successed Count:2", "Failed Count:2", "Escaped Count:1"}));
  // Score is coins of the current player.
  session.AddScorePoint(7);
  EXPECT_EQ(user[ItemID::coin], 7);

  // Without a profile the counts are 0.
  CurrentUser::ResetForTests();
  // Drops the first level's start, so the single name expected next belongs to the session made
  // without a profile.
  events.clear();
  SessionInfo bare(Design(1, 1));
  ASSERT_EQ(EventNames("Level Session "), std::vector<std::string>{"Level Session Started"});
  EXPECT_EQ(events.back().keys[3], "Total Session Count:0");
  bare.AddScorePoint(3);  // nobody to pay
}

TEST_F(SessionRunTest, SavedLevelRoundTrip) {
  LevelDesign file = Design(3, 3);
  file.number = 1;
  file.movesCount = file.movesCountAtStart = 20;
  file.firstStarScore = 100;
  file.secondStarScore = 200;
  file.thirdStarScore = 300;
  AddGoal(file, "CollectGoal", 12);
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  ReactionProviderRegistry::Register("CountingProvider", [] { return std::make_shared<CountingProvider>(); });

  SessionInfo* running = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(*LevelAssistant::main()->GetDesign(1)));
  // One move spent and two added: 20 - 1 + 1 + 1 = 21 left, with 2 counted as added. After the
  // restore the 21 remain while the added count is 0 again, because the restored level takes the
  // 21 simply as its moves.
  running->BurnMove();
  running->AddMove();
  running->AddMove();
  running->score = 250;
  running->boosterSelected = true;
  auto provider = std::make_shared<CountingProvider>();
  provider->counter = 4;
  running->AddReaction(provider);
  // The level file says 12. Another number here shows that the restore reads the goal's saved
  // state and not the file's.
  dynamic_cast<ScriptedGoal*>(running->goals[0].get())->remaining = 7;
  LiveSlots(*running->design());
  running->Save(false);

  EXPECT_TRUE(host::Prefs::HasKey("lastSession"));
  // The second key holds the checksum of the exact text under the first, written as decimal text.
  // Load compares the two, so a change to one without the other makes the save unusable.
  EXPECT_EQ(host::Prefs::GetString("lastSession@"),
            host::text::ToString(Kestav::GameCore::Utils::CheckSum(host::Prefs::GetString("lastSession"))));
  const std::string saved = running->ToXml();
  const SessionInfo::ColorMask mask = running->colorMask;

  std::unique_ptr<SessionInfo> restored = SessionInfo::Load();
  ASSERT_NE(restored, nullptr);
  // The selection points into the restored session's own design, so it is only good for as long as
  // that session lives.
  EXPECT_EQ(LevelDesign::selected, restored->design());
  EXPECT_EQ(restored->GetMovesCount(), 21);
  EXPECT_EQ(restored->GetMovesCountAdded(), 0);
  EXPECT_EQ(restored->GetMovesCountAtStart(), 20);
  EXPECT_EQ(restored->score, 250);
  // The two stars of the restored score were reached before the save: the
  // next points announce no star.
  EXPECT_EQ(restored->starCount, 2);
  int starEvents = 0;
  host::ScopedConnection stars = Project::onReachedTheStar.Add([&] { ++starEvents; });
  // 250 + 10 = 260 is still between the second star at 200 and the third at 300, so a star event
  // here could only repeat one already reached.
  restored->AddScorePoint(10);
  EXPECT_EQ(starEvents, 0);
  // Puts the score back, since the text comparison at the end covers it too.
  restored->score = 250;
  EXPECT_TRUE(restored->boosterSelected);
  EXPECT_EQ(restored->colorMask, mask);
  ASSERT_EQ(restored->goals.size(), 1u);
  EXPECT_EQ(dynamic_cast<ScriptedGoal*>(restored->goals[0].get())->remaining, 7);
  ASSERT_EQ(restored->GetReactions().size(), 1u);
  EXPECT_EQ(dynamic_cast<CountingProvider*>(restored->GetReactions()[0].get())->counter, 4);
  // Comparing the whole text catches a field that the checks above do not look at, provided that
  // it is written to the save.
  EXPECT_EQ(restored->ToXml(), saved);
}

TEST_F(SessionRunTest, DamagedOrForbiddenSaves) {
  LevelDesign file = Design(2, 2);
  file.number = 1;
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  SessionInfo session(*LevelAssistant::main()->GetDesign(1));

  session.settings.allowsToSave = false;
  session.Save(false);
  EXPECT_FALSE(host::Prefs::HasKey("lastSession"));
  // Forcing overrides the setting that stopped the save just before.
  session.Save(true);
  EXPECT_TRUE(host::Prefs::HasKey("lastSession"));

  // A saved level that cannot be used says so and is kept aside, never lost
  // unseen: changed after its checksum, or with a matching checksum but a
  // text that cannot be rebuilt.
  std::string text = host::Prefs::GetString("lastSession");
  // Flips one bit in the middle: the length stays the same and the old checksum no longer matches.
  text[text.size() / 2] ^= 1;
  const std::string sum = host::Prefs::GetString("lastSession@");
  // The first text fails its checksum; the second passes it, so Load gets as far as rebuilding the
  // level and fails there. The two reasons are told apart in the log.
  const struct {
    std::string text, sum;
    const char* says;
  } unusable[] = {
      {text, sum, "is damaged (it fails its checksum)"},
      {"<session/>", host::text::ToString(Kestav::GameCore::Utils::CheckSum("<session/>")), "cannot be rebuilt"},
  };
  // Each is kept beside the one before.
  int copy = 0;
  for (const auto& u : unusable) {
    const std::string kept = "lastSession#damaged-" + std::to_string(++copy);
    host::Prefs::SetString("lastSession", u.text);
    host::Prefs::SetString("lastSession@", u.sum);
    host::testing::LogCapture said;
    EXPECT_EQ(SessionInfo::Load(), nullptr);
    EXPECT_EQ(said.Count(std::string("SessionInfo: Load: the saved level under \"lastSession\" ") + u.says +
                         "; kept under \"" + kept + "\""),
              1)
        << u.says;
    EXPECT_EQ(host::Prefs::GetString(kept), u.text);
    EXPECT_EQ(host::Prefs::GetString("lastSession"), u.text);  // left in place
  }
  // Keeping the second save did not overwrite the first: the number after "damaged-" goes up with
  // each copy.
  EXPECT_EQ(host::Prefs::GetString("lastSession#damaged-1"), unusable[0].text);

  host::testing::LogCapture log;
  // Each text fails for another reason: no XML, a level that is not in the list, a score that is
  // no number, a big object without a template, no "reactions" element, and 40 as a colour number.
  const char* broken[] = {
      "not xml",
      "<session level_number=\"9\" score=\"0\" moves_count=\"1\" color_mask=\"\" boosterSelected=\"True\" deepIndex=\"0\">"
      "<slots/><goals/><reactions/><extensions/></session>",
      "<session level_number=\"1\" score=\"x\" moves_count=\"1\" color_mask=\"0:0\" boosterSelected=\"True\" deepIndex=\"0\">"
      "<slots/><goals/><reactions/><extensions/></session>",
      "<session level_number=\"1\" score=\"0\" moves_count=\"1\" color_mask=\"0:0\" boosterSelected=\"True\" deepIndex=\"0\">"
      "<slots/><bigObjects><Gone position=\"(0, 0)\"/></bigObjects><goals/><reactions/><extensions/></session>",
      "<session level_number=\"1\" score=\"0\" moves_count=\"1\" color_mask=\"0:0\" boosterSelected=\"True\" deepIndex=\"0\">"
      "<slots/><goals/><extensions/></session>",
      "<session level_number=\"1\" score=\"0\" moves_count=\"1\" color_mask=\"0:40\" boosterSelected=\"True\" deepIndex=\"0\">"
      "<slots/><goals/><reactions/><extensions/></session>",
  };
  for (const char* raw : broken) EXPECT_EQ(SessionInfo::FromXml(raw), nullptr) << raw;
  // One entry for each text: a failed rebuild gives its reason once, neither silently nor twice.
  EXPECT_EQ(log.Entries().size(), std::size(broken));

  // Unknown goals and reactions are dropped, the rest restores.
  auto ok = SessionInfo::FromXml(
      "<session level_number=\"1\" score=\"5\" moves_count=\"1\" color_mask=\"0:3,1:1\" boosterSelected=\"false\" "
      "deepIndex=\"0\"><slots/><goals><NoSuchGoal/></goals><reactions><Nope/></reactions><extensions/></session>");
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->goals.empty());
  EXPECT_TRUE(ok->reactions.empty());
  // The saved mask "0:3,1:1" pairs colour numbers: design colour 0, Red, is shown as 3, Yellow.
  EXPECT_EQ(ok->colorMask.at(ItemColor::Red), ItemColor::Yellow);
}

TEST_F(SessionRunTest, ARestoreDropsUnknownExtensionsAndContentsAndClampsTheDeepIndex) {
  LevelDesign file = Design(3, 3);
  file.number = 1;
  file.deep = true;
  file.deepHeight = 5;
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  host::testing::LogCapture log;
  auto restored = SessionInfo::FromXml(
      "<session level_number=\"1\" score=\"0\" moves_count=\"4\" color_mask=\"0:0\" boosterSelected=\"False\" "
      "deepIndex=\"99\"><slots><slot position=\"(0, 0)\"><Gone/><SimpleChip/></slot></slots><goals/><reactions/>"
      "<extensions><Wall><info><slot coord=\"(1, 1)\"><param name=\"h\" value=\"1\"/></slot></info></Wall>"
      "<Vanished><info/></Vanished></extensions></session>");
  ASSERT_NE(restored, nullptr);
  // 5 rows less the 3 of the window leave 2 as the highest start, so the saved 99 is brought down
  // to it instead of failing the restore.
  EXPECT_EQ(restored->deepIndex, 2);  // the highest window of 5 rows over a 3-row field
  // Only the corrected deep index is logged. The content "Gone" and the extension "Vanished" are
  // dropped without an entry, and their neighbours stay.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find("deep index 99"), std::string::npos) << log.Entries()[0].text;
  ASSERT_EQ(restored->design()->slots.size(), 1u);
  ASSERT_EQ(restored->design()->slots[0].content.size(), 1u);
  EXPECT_EQ(restored->design()->slots[0].content[0].name, "SimpleChip");
  ASSERT_EQ(restored->design()->extensions.size(), 1u);
  EXPECT_EQ(restored->design()->extensions[0].template_.get(), Content::GetTemplate<ILevelExtension>("Wall"));
  EXPECT_EQ(restored->design()->extensions[0].slotParameters.size(), 1u);
}

TEST_F(SessionRunTest, StoreKeysFollowTheProfile) {
  struct Case {
    int index;
    const char* key;
    const char* sum;
  } cases[] = {{-1, "lastSession", "lastSession@"}, {0, "lastSession", "lastSession@"}, {2, "lastSession3", "lastSession@3"}};
  // The cases share one store and -1 means that "lastUserIndex" is not written at all, so that
  // case has to come first. Index 0 still has no suffix; index 2 gives 3, which follows the "@" in
  // the checksum key.
  for (const Case& c : cases) {
    if (c.index >= 0) host::Prefs::SetInt("lastUserIndex", c.index);
    EXPECT_EQ(SessionInfo::sessionSaveKey(), c.key);
    EXPECT_EQ(SessionInfo::sessionCheckSumKey(), c.sum);
  }
}

// A level is the file its name numbers: a missing file leaves its number
// without a level (the files after it keep theirs), a file whose "number"
// says another level is refused naming both, and a second file of one
// number ("5" and "05") or a name that is no number is left out.
TEST_F(SessionRunTest, ALevelIsTheFileItsNameNumbers) {
  // The first star's score marks each file, so the test can see which file a selected design came
  // from.
  auto text = [](int number, int star1) {
    LevelDesign d = Design(4, 4);
    d.number = number;
    d.firstStarScore = star1;
    return d.ToXmlText();
  };
  host::testing::LogCapture log;
  LevelAssistant& levels = Levels({{"7", "Levels/7", text(7, 1), {}},
                                   {"b", "Levels/b", text(3, 9), {}},
                                   {"3", "Levels/3", "", {}},
                                   {"2", "Levels/2", text(2, 2), {}},
                                   {"5", "Levels/5", text(6, 3), {}},
                                   {"02", "Levels/02", text(2, 4), {}}});
  // Sorted by number although the files came unsorted. 3 and 5 are listed even though they cannot
  // be played: a refused file keeps its number, while a skipped one has none.
  EXPECT_EQ(levels.LevelNumbers(), (std::vector<int>{2, 3, 5, 7}));
  EXPECT_EQ(log.Count("LevelAssistant: LoadLevels: Levels/b is skipped: its name \"b\" is no level number"), 1);
  EXPECT_EQ(log.Count("LevelAssistant: LoadLevels: Levels/3 cannot be played: the file is empty"), 1);
  EXPECT_EQ(log.Count("LevelAssistant: LoadLevels: Levels/5 cannot be played: its \"number\" is 6 but its file is level 5"), 1);
  EXPECT_EQ(log.Count("LevelAssistant: LoadLevels: Levels/02 is skipped: level 2 is Levels/2"), 1);
  EXPECT_EQ(log.Entries().size(), 4u);

  struct Case {
    int number;
    int star1;  // 0: no level plays under the number
  };
  // 6 has no level although the text of file 5 claims that number, and 2 gives star score 2 from
  // "2", not 4 from "02".
  for (const Case& c : std::vector<Case>{{1, 0}, {2, 2}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 0}}) {
    SCOPED_TRACE(c.number);
    LevelDesign* selected = LevelAssistant::SelectDesignWithLoadOnly(c.number);
    if (c.star1 == 0) {
      EXPECT_EQ(selected, nullptr);
      continue;
    }
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->IsLoaded());
    EXPECT_EQ(selected->number, c.number);
    EXPECT_EQ(selected->firstStarScore, c.star1);
    EXPECT_EQ(LevelDesign::selected, selected);
  }
  EXPECT_EQ(LevelAssistant::SelectDesignWithLoadOnly(-1), levels.GetDesign(7));

  MakePages({"LevelSelectedPopup", "MoreLevels", "NotEnoughLifes"});
  LevelAssistant::SelectDesign(2);  // no profile: a life to play with
  LevelAssistant::SelectDesign(4);
  MakePlayer(1);
  LevelAssistant::SelectDesign(7);
  // The player had one life. With it gone, the next choice opens NotEnoughLifes, and once lives
  // are not counted the popup opens again with none left.
  CurrentUser::BurnLifeOfMain();
  LevelAssistant::SelectDesign(2);
  Qv::ZQKService::CurrentPlatform()->IsLife = false;  // lives not counted on this platform
  LevelAssistant::SelectDesign(7);
  EXPECT_EQ(shown, (std::vector<std::string>{"LevelSelectedPopup", "MoreLevels", "LevelSelectedPopup",
                                             "NotEnoughLifes", "LevelSelectedPopup"}));
}

// A file that breaks after its opening tag (cut short, a tag left open, a
// stray character) has a readable head, yet it could never be played: the
// list refuses it by name and the others keep their places.
TEST_F(SessionRunTest, ALevelFileBrokenAfterItsOpeningTagIsRefusedWhenTheListIsBuilt) {
  auto text = [](int number) {
    LevelDesign d = Design(4, 4);
    d.number = number;
    return d.ToXmlText();
  };
  const std::string good = text(5);
  // Ends right after the opening "<slots>" (7 characters), so the level element's own attributes
  // can still be read.
  const std::string cut = good.substr(0, good.find("<slots>") + 7);
  std::string open = good;
  open.erase(open.find("</slots>"), 8);
  std::string stray = good;
  stray.insert(stray.find("<goals"), "<");
  host::testing::LogCapture log;
  LevelAssistant& levels = Levels({{"1", "Levels/1", cut, {}},
                                   {"2", "Levels/2", open, {}},
                                   {"5", "Levels/5", good, {}},
                                   {"3", "Levels/3", stray, {}},
                                   {"9", "Levels/9", text(9), {}}});
  // The refused files stay in the list, which is what keeps the others in their places.
  ASSERT_EQ(levels.designs.size(), 5u);
  for (const char* name : {"Levels/1", "Levels/2", "Levels/3"})
    EXPECT_EQ(log.Count(std::string("LevelAssistant: LoadLevels: ") + name + " cannot be played: "), 1) << name;
  EXPECT_TRUE(log.Contains("the level text is not XML"));
  // One entry for each broken file, so the two good levels caused none.
  EXPECT_EQ(log.Entries().size(), 3u);
  for (int n : {1, 2, 3}) EXPECT_EQ(LevelAssistant::SelectDesignWithLoadOnly(n), nullptr) << n;
  for (int n : {5, 9}) EXPECT_NE(LevelAssistant::SelectDesignWithLoadOnly(n), nullptr) << n;
}

// A value a level file carries that cannot make a level play refuses the
// level before it starts, naming the attribute and the value; the level
// keeps its place, and the levels beside it still play.
TEST_F(SessionRunTest, ALevelValueThatCannotPlayRefusesTheLevelByAttributeAndValue) {
  Content* registry = Content::main();
  registry->cItems.emplace_back(Template<ColorCollectionGoal>("ColorGoal"));
  registry->content = {};
  registry->Initialize();
  LevelDesign good = Design(6, 6);
  good.number = 1;
  LevelGoalInfo colours(Content::GetTemplate<ILevelGoal>("ColorGoal"));
  colours["count"].SetInt(2);
  colours["count_0"].SetInt(10);
  colours["count_1"].SetInt(0);
  good.goals.push_back(colours);
  const std::string text = good.ToXmlText();
  // Changes the first occurrence only. A text that is not found is reported, since the case would
  // otherwise run on the unchanged, playable file.
  auto with = [&text](const std::string& from, const std::string& to) {
    std::string changed = text;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) changed.replace(at, from.size(), to);
    return changed;
  };
  // The whole element with its closing tag, which is 8 characters long, so that one case can
  // replace it by an empty one.
  const std::string slots = text.substr(text.find("<slots>"), text.find("</slots>") + 8 - text.find("<slots>"));
  struct Case {
    std::string text;
    const char* says;
  };
  // Each case changes one thing in a playable file. In "moves" the first number is the moves
  // count, followed by pairs: "30,25,20," gives a moves range of 25 to 20, and in
  // "30,-1,-1,500,100," the -1 pair leaves that range out, so the score range of 500 to 100 is the
  // one refused.
  const Case cases[] = {
      {with("color=\"4\"", "color=\"1\""), "attribute \"color\" is 1: a level has 3 to 7 colours"},
      {with("color=\"4\"", "color=\"2\""), "attribute \"color\" is 2: a level has 3 to 7 colours"},
      {with("color=\"4\"", "color=\"200\""), "attribute \"color\" is 200: a level has 3 to 7 colours"},
      {with("size=\"(6, 6)\"", "size=\"(100000, 100000)\""),
       "attribute \"size\" is (100000, 100000): the field is 1 to 50 cells wide and high"},
      {with("deep=\"0\" deepHeight=\"25\"", "deep=\"1\" deepHeight=\"2000000000\""),
       "attribute \"deepHeight\" is 2000000000: a deep field is 6 (the height of its window) to 50 rows high"},
      {with("name=\"count_0\" value=\"10\"", "name=\"count_0\" value=\"-30\""),
       "goal \"ColorGoal\": parameter \"count_0\" is -30: a colour's count is 0 or more"},
      {with("name=\"count\" value=\"2\"", "name=\"count\" value=\"2000000000\""),
       "goal \"ColorGoal\": parameter \"count\" is 2000000000: the level has 4 colours to collect"},
      {with("moves=\"30\"", "moves=\"-5\""), "attribute \"moves\" is -5: a level has 0 moves or more"},
      {with(slots, "<slots />"), "element \"slots\" holds no slot: a level needs a field to play on"},
      // What the content has no template for never plays as something else.
      {with("type=\"SwapRule\"", "type=\"NoSuchRule\""),
       "the content has no template for the rule \"NoSuchRule\" (element \"level\")"},
      {with("type=\"ColorGoal\"", "type=\"NoSuchGoal\""),
       "the content has no template for the goal \"NoSuchGoal\" (element \"goal\")"},
      {with("name=\"SimpleChip\"", "name=\"NoSuchChip\""),
       "the level's pieces cannot be made: no template makes \"NoSuchChip\" (1 record)"},
      // Numbers the goal would read as others, and a moves range backwards.
      {with("name=\"count_0\" value=\"10\"", "name=\"count_0\" value=\"3000000000\""),
       "goal \"ColorGoal\": parameter \"count_0\" is 3E+09: beyond the numbers a goal counts (2147483647 at most)"},
      {with("name=\"count_0\" value=\"10\"", "name=\"count_0\" value=\"2.5\""),
       "goal \"ColorGoal\": parameter \"count_0\" is 2.5: a goal counts in whole numbers"},
      {with("moves=\"30\"", "moves=\"30,25,20,\""),
       "attribute \"moves\": the moves range is 25 to 20: it ends below its start"},
      {with("moves=\"30\"", "moves=\"30,-1,-1,500,100,\""),
       "attribute \"moves\": the score range is 500 to 100: it ends below its start"},
      {with("moves=\"30\"", "moves=\"30,-4,40,\""),
       "attribute \"moves\": the moves range is -4 to 40: a bound is 0 or more, or -1 when not given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    LevelDesign next = Design(6, 6);
    next.number = 2;
    host::testing::LogCapture log;
    LevelAssistant& levels = Levels({{"1", "Levels/1", c.text, {}}, {"2", "Levels/2", next.ToXmlText(), {}}});
    ASSERT_EQ(levels.designs.size(), 2u);
    // The refusal comes when the level is asked for: both designs are in the list by then, and
    // level 2 can be selected below.
    EXPECT_EQ(LevelAssistant::SelectDesignWithLoadOnly(1), nullptr);
    EXPECT_EQ(log.Count(std::string("LevelAssistant: GetDesign: level 1 (Levels/1) cannot be played: LevelDesign: CheckPlayable: ") +
                        c.says),
              1);
    EXPECT_EQ(levels.designs[0]->problem, std::string("LevelDesign: CheckPlayable: ") + c.says);
    EXPECT_EQ(LevelAssistant::SelectDesignWithLoadOnly(1), nullptr);  // refused again, said again
    EXPECT_NE(LevelAssistant::SelectDesignWithLoadOnly(2), nullptr);
    // The next case builds its own list, so this one has to be gone before then.
    host::Object::DestroyImmediate(&levels.gameObject());
  }
  // The unchanged file plays.
  Levels({{"1", "Levels/1", text, {}}});
  // Without this, a base text that was refused for some other reason could hide behind the cases
  // above.
  EXPECT_NE(LevelAssistant::SelectDesignWithLoadOnly(1), nullptr);
}

TEST_F(SessionRunTest, StartSessionAndQuit) {
  LevelDesign file = Design(2, 2);
  file.number = 1;
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  SessionAssistant& sessions = host::GameObject::Create("Sessions").AddComponent<SessionAssistant>();
  CurrentUser& user = MakePlayer(5);
  // Counts lives lost out of the 5 the player was given, so 1 means that a single life was taken.
  auto lives = [&] { return 5 - user[ItemID::life]; };
  auto escapes = [&] { return CurrentUser::LevelStatisticOfMain(1).escapedCount; };

  LevelAssistant::SelectDesignWithLoadOnly(1);
  // With no design given, the start takes the selected one, so the selection on the line before is
  // needed.
  sessions.StartSession(nullptr);
  SessionInfo* session = SessionInfo::current();
  ASSERT_NE(session, nullptr);
  EXPECT_NE(session->design(), LevelDesign::selected);  // the session plays a clone
  // Gives Quit a saved level to remove; without it the check for the missing key would prove
  // nothing.
  session->Save(true);
  session->isPlaying = true;
  sessions.Quit();
  EXPECT_FALSE(host::Prefs::HasKey("lastSession"));
  EXPECT_EQ(lives(), 1);
  EXPECT_EQ(escapes(), 1);
  EXPECT_EQ(user.sessionCount, 1);
  EXPECT_FALSE(session->isPlaying);
  sessions.Quit();  // not in play: no life, still an escape
  EXPECT_EQ(lives(), 1);
  EXPECT_EQ(escapes(), 2);
  EXPECT_EQ(CurrentUser::LevelStatisticOfMain(1).totalCount, 2);
  // Read back from the device and not from the user in memory, so it shows that Quit wrote the
  // profile.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetLevelStatistic(1)->escapedCount, 2);  // written
  EXPECT_EQ(EventNames("Level Session "),
            (std::vector<std::string>{"Level Session Started", "Level Session Escaped", "Level Session Escaped"}));
}

TEST_F(SessionRunTest, AResumedLevelPlaysOnWithTheMovesItHadLeft) {
  LevelDesign file = Design(2, 2);
  file.number = 1;
  file.movesCount = file.movesCountAtStart = 20;
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  SessionAssistant& sessions = host::GameObject::Create("Sessions").AddComponent<SessionAssistant>();
  SessionInfo running(*LevelAssistant::main()->GetDesign(1));
  for (int i = 0; i < 6; ++i) running.BurnMove();
  LiveSlots(*running.design());
  running.Save(true);

  sessions.StartSession(SessionInfo::Load());
  SessionInfo* resumed = SessionInfo::current();
  ASSERT_NE(resumed, nullptr);
  host::Host::Step(0.1f);  // the opening tells the difficulty benefit that the level starts
  // 20 - 6 = 14. The opening step must neither refill the moves nor adjust them; the 20 remains
  // only as the count at the start.
  EXPECT_EQ(resumed->GetMovesCount(), 14);
  EXPECT_EQ(resumed->GetMovesCountAtStart(), 20);
}

// A resumed level selects its session's own design; a level started after
// it frees that session, and a start from the selection (the map's, the map
// dialogue's) finds nothing selected instead of the freed design.
TEST_F(SessionRunTest, TheSelectionOfAResumedLevelGoesWithItsSession) {
  LevelDesign file = Design(2, 2);
  file.number = 1;
  LevelDesign other = Design(3, 3);
  other.number = 2;
  LevelAssistant& levels = Levels({{"1", "Levels/1", file.ToXmlText(), {}}, {"2", "Levels/2", other.ToXmlText(), {}}});
  SessionAssistant& sessions = host::GameObject::Create("Sessions").AddComponent<SessionAssistant>();
  SessionInfo(*levels.GetLoadedDesign(1)).Save(true);

  sessions.StartSession(SessionInfo::Load());
  ASSERT_NE(SessionInfo::current(), nullptr);
  ASSERT_EQ(LevelDesign::selected, SessionInfo::current()->design());
  // The running session is released here, and its design with it. The session's destructor clears
  // a selection that points to that design.
  sessions.StartSession(*levels.GetLoadedDesign(2));
  EXPECT_EQ(LevelDesign::selected, nullptr);
  host::testing::LogCapture log;
  sessions.StartSession(nullptr);
  EXPECT_EQ(log.Count("SessionAssistant: StartSession: no level is selected"), 1);
  // A start with nothing selected logs and returns; the level in play stays the current one.
  EXPECT_EQ(SessionInfo::current()->level(), 2);
}

TEST_F(SessionRunTest, AReplacedLevelsRoutinesStopBeforeItsDesignGoes) {
  SessionInfo* first = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(Design(3, 2, "DesignReadingRule")));
  auto* rule = dynamic_cast<DesignReadingRule*>(first->rule.get());
  ASSERT_NE(rule, nullptr);
  // The counter is static and may hold reads from before, so it is reset for the sum below.
  DesignReadingRule::reads = 0;
  rule->StartReading();
  host::Host::Step(0.02f);
  const int readsBefore = DesignReadingRule::reads;
  // The design is 3 wide: 3 when the routine starts and 3 in the first frame make 6.
  EXPECT_EQ(readsBefore, 6);  // at the start and in the first frame

  // The next level arrives while the first is still building from its design.
  SessionInfo::SetCurrent(std::make_unique<SessionInfo>(Design(2, 2)));
  for (int i = 0; i < 3; ++i) host::Host::Step(0.02f);
  EXPECT_EQ(DesignReadingRule::reads, readsBefore);
}

// A save whose board does not fit the level file it names (the file changed
// under it, an edited save) would play a cut-down board: it is kept aside as
// damaged, said, and the level starts afresh from its file.
TEST_F(SessionRunTest, ASaveThatDoesNotFitItsLevelFileIsKeptAsideAndTheLevelStartsAfresh) {
  FileStore();
  LevelDesign file = Design(3, 3);
  file.number = 1;
  file.movesCount = file.movesCountAtStart = 20;
  LevelDesign holed = file;
  holed.number = 2;
  // Records run column by column, so index 4 of the 3x3 field is (1, 1). Level 2 is left with 8
  // slots.
  holed.slots.erase(holed.slots.begin() + 4);  // no slot at (1, 1)
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}, {"2", "Levels/2", holed.ToXmlText(), {}}});
  SessionInfo running(*LevelAssistant::main()->GetDesign(1));
  running.BurnMove();
  LiveSlots(*running.design());
  running.Save(true);
  const std::string saved = host::Prefs::GetString("lastSession");

  struct Case {
    const char* test;
    std::function<std::string(std::string)> edit;
    int level;
    std::size_t slots;  // of the level started afresh
    const char* says;
  };
  // Returns the text unchanged when nothing matches; the ASSERT_NE against the saved text in the
  // loop then stops the test.
  const auto replace = [](std::string t, const std::string& what, const std::string& with) {
    const std::size_t at = t.find(what);
    return at == std::string::npos ? t : t.replace(at, what.size(), with);
  };
  // The first edit leaves 8 of 9 slots. The second moves a slot to (7, 7) on a 3x3 board. The
  // third makes the full board claim level 2, which has no slot at (1, 1), so level 2 with its 8
  // slots is the one that starts afresh.
  const Case cases[] = {
      {"a slot missing",
       [](const std::string& t) {
         pugi::xml_document doc;
         doc.load_string(t.c_str());
         pugi::xml_node slots = doc.child("session").child("slots");
         slots.remove_child(slots.last_child());
         std::ostringstream out;
         doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
         return out.str();
       },
       1, 9, "does not fit level 1 (the save holds 8 of its 9 slots)"},
      {"a slot off the board", [&](std::string t) { return replace(t, "position=\"(2, 2)\"", "position=\"(7, 7)\""); },
       1, 9, "does not fit level 1 (the slot at (7, 7) lies off its 3x3 board)"},
      {"another level's number", [&](std::string t) { return replace(t, "level_number=\"1\"", "level_number=\"2\""); },
       2, 8, "does not fit level 2 (the level has no slot at (1, 1))"},
  };
  int copy = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    const std::string text = c.edit(saved);
    ASSERT_NE(text, saved);
    host::Prefs::SetString("lastSession", text);
    // The checksum is computed again for the edited text, so the save passes that test and is
    // turned away for its board alone.
    host::Prefs::SetString("lastSession@", host::text::ToString(Kestav::GameCore::Utils::CheckSum(text)));
    host::Prefs::Save();
    FileStore();
    host::testing::LogCapture said;
    std::unique_ptr<SessionInfo> session = SessionInfo::Load();
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->restored);
    EXPECT_EQ(session->level(), c.level);
    EXPECT_EQ(session->design()->slots.size(), c.slots);
    // The save had 19 moves left after one was spent; 20 shows that nothing of it went into the
    // new session.
    EXPECT_EQ(session->GetMovesCount(), 20);  // afresh
    EXPECT_EQ(LevelDesign::selected, session->design());
    const std::string kept = "lastSession#damaged-" + std::to_string(++copy);
    EXPECT_EQ(said.Count(std::string("SessionInfo: Load: the saved level under \"lastSession\" ") + c.says +
                         "; the level starts afresh; kept under \"" + kept + "\""),
              1);
    // Opens the store again before reading, so the copy kept aside must have reached the file and
    // not just memory.
    FileStore();
    EXPECT_EQ(host::Prefs::GetString(kept), text);
  }
}

// Scores, coins and moves stop at the largest int instead of wrapping to a
// debt, also for a level resumed from the store file with a score near it.
TEST_F(SessionRunTest, ScoresCoinsAndMovesStopAtTheLargestIntInsteadOfWrapping) {
  constexpr int kMost = std::numeric_limits<int>::max();
  FileStore();
  LevelDesign file = Design(2, 2);
  file.number = 1;
  Levels({{"1", "Levels/1", file.ToXmlText(), {}}});
  CurrentUser& user = MakePlayer(5);
  struct Case {
    int before, points, after;
  };
  // The second case would pass the limit by 5 and the last by kMost - 1, the largest overshoot
  // here. The first case shows that ordinary sums are not cut.
  const Case cases[] = {{100, 10, 110}, {kMost - 5, 10, kMost}, {kMost, 1, kMost}, {kMost - 1, kMost, kMost}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Drops the slots of the case before, so that this save holds only the slots made for it.
    Slot::all = {};
    SessionInfo running(*LevelAssistant::main()->GetDesign(1));
    running.score = c.before;
    LiveSlots(*running.design());
    running.Save(true);
    FileStore();
    std::unique_ptr<SessionInfo> resumed = SessionInfo::Load();
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->score, c.before);
    // Points are also paid out as coins, so the purse starts at the same number and must stop at
    // the same limit.
    user[ItemID::coin] = c.before;
    resumed->AddScorePoint(c.points);
    EXPECT_EQ(resumed->score, c.after);
    EXPECT_EQ(user[ItemID::coin], c.after);
  }
  SessionInfo session(*LevelAssistant::main()->GetDesign(1));
  session.design()->movesCount = kMost;
  // Adding a move to the largest int leaves it there; wrapping would make the count negative and
  // the level out of moves.
  session.AddMove();
  EXPECT_EQ(session.GetMovesCount(), kMost);
}
