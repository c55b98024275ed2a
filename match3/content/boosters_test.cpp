/*
 * Runs boosters on small text boards and checks what they do to the board, the inventory, the
 * analytics and the pages shown. Most cases follow one path: create inactive templates, list them
 * in a content registry, give the player items, start the run as a routine and step frames until
 * its effect must have happened. Clicks are raised on the board control by hand, once the booster
 * has had time to listen for them. Random choices are tried under several seeds, and the checks
 * hold for each of them. The later cases also follow pearl drops through a save and the draw made
 * by a surprise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/content.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/testing/log_capture.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/content/board_boosters.h"
#include "match3/content/booster_menu.h"
#include "match3/content/booster_test_board.h"
#include "match3/content/pearl.h"
#include "match3/content/single_use_boosters.h"
#include "match3/field/chips_provider.h"
#include "match3/rules/match_chain_rule.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/item_counter.h"
#include "match3/ui/booster_panel.h"
#include "match3/ui/booster_ui.h"

namespace {

using Kestav::GameCore::int2;

// Adds red boards, cell clicks and a swap rule to the booster board, whose own level runs a plain
// rule that board boosters don't suit.
class BoostersTest : public booster_test::BoosterBoard {
 protected:
  // A plain board of w x h red chips.
  void RedBoard(int w, int h) {
    // Any letter but '.' goes to the callback, so 'r' yields a coloured PlainChip, where '.' would
    // give an uncoloured test chip.
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), 'r'));
    Board(rows, [this](char, Slot* slot) { Plain(slot, ItemColor::Red); });
  }
  // A click on the cell, as the board's Click mode reports it.
  void Click(int x, int y) { control->onClick.Raise(At(x, y)); }
  // A swap rule for the level, so that the board boosters are offered.
  void SwapLevel() {
    auto& swap = host::GameObject::Create("SwapRule").AddComponent<MatchThreeSwapRule>();
    SessionInfo::current()->rule = host::Ref<LevelRule>(&swap);
  }
};

// ---- Framework ---------------------------------------------------------------

TEST_F(BoostersTest, KeysAreBuiltFromItemNames) {
  // The object name "Glove" and the item `glove` differ in case, which shows that the keys come
  // from the item.
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  TornadoBooster& tornado = Booster<TornadoBooster>("Tornado", ItemID::tornado);
  EXPECT_EQ(glove.ItemKey(IBooster::kTitleKey), "Booster.Item.glove.Title");
  EXPECT_EQ(moves.FirstMessageLocalizedKey(), "Booster.Item.extramoves.1Message");
  EXPECT_EQ(glove.RequriedLocalizationKeys(),
            (std::vector<std::string>{"Booster.Item.glove.1Message", "Booster.Item.glove.Title",
                                      "Booster.Item.glove.Description"}));
  // Without localization the title and description keys go, but the first message keeps its key.
  glove.localized = false;
  EXPECT_EQ(glove.RequriedLocalizationKeys(), std::vector<std::string>{"Booster.Item.glove.1Message"});
  // The assistant collects keys from the registry's templates, and just from those that are
  // ILocalized. The glove can list keys when asked directly, yet isn't of that kind, so it adds
  // none.
  Registry({&glove.gameObject(), &moves.gameObject(), &tornado.gameObject()});
  // Only the tornado lists its keys with the assistant, the mixing key last.
  EXPECT_EQ(assistant->RequriedLocalizationKeys(),
            (std::vector<std::string>{"Booster.Item.tornado.1Message", "Booster.Item.tornado.Title",
                                      "Booster.Item.tornado.Description", "Booster.Item.tornado.Mixing"}));
}

TEST_F(BoostersTest, AnUnlocalizedBoosterShowsItsOwnTexts) {
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  moves.localized = false;
  moves.title = "More";
  moves.description = "Five more moves";
  host::GameObject& object = host::GameObject::Create("Button");
  auto& button = object.AddComponent<BoosterButton>();
  button.title = host::Ref<host::ui::Text>(&host::GameObject::Create("T").AddComponent<host::ui::Text>());
  button.description = host::Ref<host::ui::Text>(&host::GameObject::Create("D").AddComponent<host::ui::Text>());
  button.SetTemplate(&moves);
  EXPECT_EQ(button.title->text, "More");
  EXPECT_EQ(button.description->text, "Five more moves");

  host::GameObject& overlay = host::GameObject::Create("Overlay");
  auto& ui = overlay.AddComponent<BoosterUI>();
  ui.Info = host::Ref<host::ui::Text>(&host::GameObject::Create("I").AddComponent<host::ui::Text>());
  // Show is a routine, so frames must run before the text can be read; 0.05 s is about five of
  // them.
  assistant->StartRoutine(ui.Show(&moves));
  Run(0.05f);
  EXPECT_EQ(ui.Info->text, "Five more moves");
  EXPECT_TRUE(overlay.activeSelf());
}

TEST_F(BoostersTest, ARunWithoutAnItemOpensTheStoreAndRunsNothing) {
  RedBoard(3, 3);
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  Registry({&glove.gameObject()});
  Own(ItemID::glove, 0);
  RunBooster(glove);
  Run(0.3f);
  // The default page may be recorded as well, so it is dropped to leave the store in front.
  std::erase(shown, "Field");
  EXPECT_EQ(shown.front(), "Store");
  EXPECT_FALSE(assistant->currentLogic);
  EXPECT_EQ(control->GetMode(), ControlAssistant::ControlMode::Regular);
  // The run returns before it sends the started event, so no trace of a start may be found.
  EXPECT_FALSE(Sent("Booster Started|ItemID:glove"));
}

TEST_F(BoostersTest, AGloveHitsThePickedCellAndCostsOneItemUnlessCanceled) {
  // Both outcomes share one body. The fixture is rebuilt for each pass, while the recorded hits
  // and events are members that outlast the rebuild and must be cleared by hand, or the second
  // pass would see those of the first.
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "canceled" : "picked");
    Reset();
    SetUp();
    seen.clear();
    events.clear();
    // The first row is the top one: (0, 1) is red and (1, 1) an uncoloured test chip, with red
    // chips at (0, 0) and (1, 0) below.
    Board({"r.", "rr"}, [this](char, Slot* slot) { Plain(slot, ItemColor::Red); });
    GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
    Registry({&glove.gameObject()});
    Own(ItemID::glove, 2);
    const host::RoutineHandle run = RunBooster(glove);
    // Lets the run get as far as waiting for a cell. A click raised earlier would find no handler.
    Run(0.05f);
    EXPECT_EQ(control->GetMode(), ControlAssistant::ControlMode::Click);
    if (cancel) {
      assistant->Cancel();
    } else {
      // The uncoloured test chip at (1, 1) is no target: the click is ignored.
      Click(1, 1);
      // Spans several of the 0.1 s polls, so a wrongly accepted click would have ended the run by
      // now.
      Run(0.3f);
      EXPECT_TRUE(host::RoutineScheduler::Main().IsRunning(run));
      Click(0, 0);
    }
    Run(0.5f);
    EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(run));
    EXPECT_EQ(control->GetMode(), ControlAssistant::ControlMode::Regular);
    // The list is compared whole, so a second hit on (0, 0) or a hit on a neighbour would fail
    // too.
    EXPECT_EQ(Cells(seen), cancel ? std::vector<int2>{} : std::vector<int2>{int2(0, 0)});
    EXPECT_EQ(Owned(ItemID::glove), cancel ? 2 : 1);
    // Sent in both passes, because the start is reported before the player can cancel.
    EXPECT_TRUE(Sent("Booster Started|ItemID:glove"));
    EXPECT_EQ(Sent("Booster Used|ItemID:glove"), !cancel);
    EXPECT_FALSE(assistant->currentLogic);
  }
}

TEST_F(BoostersTest, ThePanelDropsUnownedBoostersFromTheEndThenTrimsToItsLimit) {
  std::vector<host::GameObject*> templates;
  // Listed in the reverse of their name order, so that the last check can tell sorting by name
  // from the order of the registry.
  const std::vector<std::pair<const char*, ItemID>> kinds = {
      {"E", ItemID::glove}, {"D", ItemID::firework}, {"C", ItemID::tornado}, {"B", ItemID::paint}, {"A", ItemID::pearl}};
  // One class serves for all five, as only the item and the name matter to this case.
  for (const auto& [name, item] : kinds) templates.push_back(&Booster<GloveBooster>(name, item).gameObject());
  Registry(templates);
  // Two of the five are owned, fewer than the three places, so both must survive every draw and
  // one unowned booster fills the rest.
  Own(ItemID::tornado, 1);
  Own(ItemID::pearl, 4);
  host::GameObject& object = host::GameObject::Create("Panel");
  object.SetActive(false);
  auto& panel = object.AddComponent<BoosterPanel>();
  panel.type = BoosterPanel::Type::MultipleUse;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // Which unowned booster stays may depend on the seed, so the checks name just the owned ones.
    host::Random::InitState(seed);
    std::vector<IBooster*> offered = panel.Offered();
    ASSERT_EQ(offered.size(), 3u);
    std::set<ItemID> items;
    for (IBooster* b : offered) items.insert(b->itemID);
    EXPECT_TRUE(items.contains(ItemID::tornado));
    EXPECT_TRUE(items.contains(ItemID::pearl));
  }
  // Within the limit: by name, nothing dropped.
  panel.BoostersLimit = 5;
  std::vector<std::string> names;
  for (IBooster* b : panel.Offered()) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(BoostersTest, BoardBoostersAreOfferedUnderTheSwapTapAndChainRulesOnly) {
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  // The fixture's level runs a plain rule.
  EXPECT_FALSE(BoosterPanel::Validate(&glove));
  // The extra moves aren't tied to a kind of rule, so they stay valid here and under each rule
  // below.
  EXPECT_TRUE(BoosterPanel::Validate(&moves));
  struct Case {
    const char* name;
    LevelRule* rule;
    bool offered;
  };
  // The tag argument carries the component type: std::type_identity holds no data, and its `type`
  // member selects the rule to add.
  auto make = [](auto tag, const char* name) -> LevelRule* {
    return &host::GameObject::Create(name).AddComponent<typename decltype(tag)::type>();
  };
  const Case cases[] = {
      {"pair-evolve", make(std::type_identity<MatchPairEvolveRule>{}, "PairRule"), false},
      {"swap", make(std::type_identity<MatchThreeSwapRule>{}, "SwapRule"), true},
      {"extended swap", make(std::type_identity<ExtendedMatchThreeSwapRule>{}, "ExtendedSwapRule"), true},
      {"tap", make(std::type_identity<MatchClickRule>{}, "TapRule"), true},
      {"extended tap", make(std::type_identity<ExtendedMatchClickRule>{}, "ExtendedTapRule"), true},
      {"chain", make(std::type_identity<MatchChainRule>{}, "ChainRule"), true},
  };
  for (const Case& c : cases) {
    // Validate reads the rule from the session, so replacing it there is enough to move both
    // boosters to another kind of level.
    SessionInfo::current()->rule = host::Ref<LevelRule>(c.rule);
    EXPECT_EQ(BoosterPanel::Validate(&glove), c.offered) << c.name;
    EXPECT_TRUE(BoosterPanel::Validate(&moves)) << c.name;
  }
}

TEST_F(BoostersTest, AButtonShownAgainShowsTheNewCount) {
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  Own(ItemID::glove, 3);
  host::GameObject& object = host::GameObject::Create("Button");
  auto& button = object.AddComponent<BoosterButton>();
  button.counter = host::Ref<host::ui::Text>(&host::GameObject::Create("N").AddComponent<host::ui::Text>());
  button.SetTemplate(&glove);
  EXPECT_EQ(button.counter->text, "3");
  // Hidden and shown again before the count changes. A button that lost its link to the counters
  // while hidden would still read 3 after the refresh.
  object.SetActive(false);
  object.SetActive(true);
  Own(ItemID::glove, 1);
  ItemCounter::RefreshAll();
  EXPECT_EQ(button.counter->text, "1");
}

TEST_F(BoostersTest, AClickWithoutAnItemOpensTheStorePageOfWhereTheButtonIs) {
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  host::GameObject& menu = host::GameObject::Create("Menu");
  menu.AddComponent<BoosterMenu>();
  auto& inMenu = host::GameObject::Create("InMenu").AddComponent<BoosterButton>();
  // The parent is what tells the two buttons apart: one sits below an object with a BoosterMenu,
  // the other has no menu above it.
  inMenu.transform().SetParent(&menu.transform(), false);
  inMenu.SetTemplate(&moves);
  auto& onBoard = host::GameObject::Create("OnBoard").AddComponent<BoosterButton>();
  onBoard.SetTemplate(&glove);
  inMenu.OnClick();
  onBoard.OnClick();
  std::erase(shown, "Field");
  // std::unique joins neighbouring repeats, so a page reported twice in a row counts once while
  // the order of the pages is kept.
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"BoosterMenuStore", "BoosterStore"}));
  // Neither click chose a booster, since no item was owned; the press itself is still reported.
  EXPECT_FALSE(SessionInfo::current()->mBooster);
  EXPECT_TRUE(Sent("Booster Button Pressed|ItemID:glove"));
  Own(ItemID::glove, 1);
  onBoard.OnClick();
  // The session holds the template itself. The copy is made later, when the assistant runs it.
  EXPECT_EQ(SessionInfo::current()->mBooster.get(), &glove);
  EXPECT_TRUE(SessionInfo::current()->boosterSelected);
}

// ---- Kinds -------------------------------------------------------------------

TEST_F(BoostersTest, ExtraMovesWithoutTheMovesCounterAddFiveMovesApart) {
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  Registry({&moves.gameObject()});
  Own(ItemID::extramoves, 1);
  const int before = SessionInfo::current()->GetMovesCount();
  const host::RoutineHandle run = RunBooster(moves);
  std::vector<float> added;
  const float start = host::Time::TimeSinceStart();
  int last = before;
  // At most 150 steps of 0.01 s, or 1.5 s. Five moves 0.2 s apart need 0.8 s from first to last,
  // so the limit only stops a run that hangs.
  for (int i = 0; i < 150 && host::RoutineScheduler::Main().IsRunning(run); ++i) {
    host::Host::Step(kFrame);
    // Notes a time once per frame in which the count changed. Two moves added in one frame would
    // leave fewer than five times and fail below.
    if (SessionInfo::current()->GetMovesCount() != last) {
      last = SessionInfo::current()->GetMovesCount();
      added.push_back(host::Time::TimeSinceStart() - start);
    }
  }
  EXPECT_EQ(last, before + 5);
  ASSERT_EQ(added.size(), 5u);
  // With a tolerance of 0.021 s, gaps from 0.179 to 0.221 s pass, which covers waits that end on a
  // frame boundary.
  for (std::size_t i = 1; i < added.size(); ++i) EXPECT_NEAR(added[i] - added[i - 1], 0.2f, kTimeTolerance);
  EXPECT_EQ(Owned(ItemID::extramoves), 0);
}

TEST_F(BoostersTest, PaintCoversEveryColouredCellOfASmallBoardAndNothingWithoutOne) {
  // 2 + 3 coloured cells in two islands, a gap between them.
  Board({"rr rr", "   r "}, [this](char, Slot* slot) { Plain(slot, ItemColor::Red); });
  // Differs from the red of the chips, so the check after the run can tell painted cells from
  // untouched ones.
  SessionInfo::current()->colorMask.emplace(ItemColor::Blue, ItemColor::Blue);
  PaintBooster& paint = Booster<PaintBooster>("Paint", ItemID::paint);
  Registry({&paint.gameObject()});
  for (std::uint32_t seed : {1u, 5u, 9u}) {
    host::Random::InitState(seed);
    const std::vector<Slot*> chosen = paint.ChooseCells();
    // The default limit of 12 exceeds the five coloured cells, so the walk must take them all.
    ASSERT_EQ(chosen.size(), 5u);
    // The walk leaves an island only when it has covered it.
    const bool leftFirst = chosen[0]->x() < 2;
    // A walk that starts at x 0 or 1 must list the two left cells before the three right ones; a
    // start on the right gives three and then two. The empty column x = 2 keeps the islands from
    // being neighbours, even diagonally.
    const std::size_t first = leftFirst ? 2 : 3;
    for (std::size_t i = 0; i < chosen.size(); ++i)
      EXPECT_EQ(chosen[i]->x() < 2, i < first ? leftFirst : !leftFirst) << "seed " << seed << " cell " << i;
  }
  Own(ItemID::paint, 1);
  RunBooster(paint);
  Run(1.0f);
  // Every slot of this board holds a coloured chip, so no exception is needed here.
  for (const auto& [position, slot] : Slot::allActive) EXPECT_EQ(slot->color(), ItemColor::Blue);

  // No coloured cell: nothing painted, the run still ends.
  Reset();
  SetUp();
  // A '.' makes a test chip without a real colour, so both slots are active but neither can be
  // painted.
  Board({".."}, [](char, Slot*) {});
  EXPECT_TRUE(Booster<PaintBooster>("Paint", ItemID::paint).ChooseCells().empty());
}

TEST_F(BoostersTest, FireworkHitsOnlyCellsOfThePickedColour) {
  // The top row is y = 1, so blue stands at (1, 1), (0, 0) and (2, 0), and red on the other three
  // cells.
  Board({"rbr", "brb"}, [this](char c, Slot* slot) { Plain(slot, c == 'r' ? ItemColor::Red : ItemColor::Blue); });
  SwapLevel();
  FireworkBooster& firework = Booster<FireworkBooster>("Firework", ItemID::firework);
  // No rocket or strike template is set on the booster, so the hits must come without either
  // effect.
  Registry({&firework.gameObject()});
  Own(ItemID::firework, 1);
  RunBooster(firework);
  Run(0.05f);
  Click(1, 1);
  Run(0.5f);
  // A set, because neither the order of the hits nor their number per cell matters here, just
  // which cells were reached.
  std::set<std::pair<int, int>> hit;
  for (const bomb_test::HitSeen& s : seen) hit.insert({s.cell.x, s.cell.y});
  EXPECT_EQ(hit, (std::set<std::pair<int, int>>{{1, 1}, {0, 0}, {2, 0}}));
  EXPECT_EQ(Owned(ItemID::firework), 0);
}

TEST_F(BoostersTest, TornadoShufflesAndEndsAtTheFirstQuietCheck) {
  RedBoard(2, 2);
  TornadoBooster& tornado = Booster<TornadoBooster>("Tornado", ItemID::tornado);
  Registry({&tornado.gameObject()});
  Own(ItemID::tornado, 1);
  // The rule's own mode is set to Booster, so the change to Gravity during the run and the return
  // afterwards can both be seen.
  rule->mode = PlayingMode::Booster;
  const host::RoutineHandle run = RunBooster(tornado);
  host::Host::Step(kFrame);
  // One frame is enough for the booster to set the assistant's mode, which the level then reports
  // so that chips may fall.
  EXPECT_EQ(rule->GetMode(), PlayingMode::Gravity);
  Run(0.3f);
  EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(run));
  // The run clears that override when the effect ends, and the rule's own mode shows again.
  EXPECT_EQ(rule->GetMode(), PlayingMode::Booster);
  EXPECT_EQ(Owned(ItemID::tornado), 0);
}

TEST_F(BoostersTest, PearlDropsEightThenTwoEveryFifthMove) {
  // Twenty cells leave room for the eight first pearls and the four that follow, so no drop is cut
  // short by a full board.
  RedBoard(5, 4);
  Pearl& pearl = Template<Pearl>("Pearl");
  PearlBooster& booster = Booster<PearlBooster>("PearlBooster", ItemID::pearl);
  Registry({&pearl.gameObject(), &booster.gameObject()});
  Own(ItemID::pearl, 1);
  RunBooster(booster);
  Run(1.5f);
  auto pearls = [] { return Kestav::GameCore::ILiveContent::Count<Pearl>(); };
  // The inactive template isn't part of this count, or nine would be found.
  EXPECT_EQ(pearls(), 8);
  ASSERT_EQ(SessionInfo::current()->GetReactions().size(), 1u);
  // The logic is a factory: each call below makes a fresh routine, one per move.
  auto logic = SessionInfo::current()->GetReactions()[0]->GetReactorLogic();
  for (int move = 1; move <= 10; ++move) {
    const host::RoutineHandle reaction = assistant->StartRoutine(logic());
    Run(0.5f);
    EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(reaction));
    // Integer division gives the steps: moves 1 to 4 leave 8 pearls, moves 5 to 9 make it 10, and
    // move 10 makes it 12.
    EXPECT_EQ(pearls(), 8 + 2 * (move / 5)) << "move " << move;
  }
}

// A level saved between drops and resumed: the restored provider keeps
// the count of moves to the next drop and its pearl template.
TEST_F(BoostersTest, PearlDropsGoOnAfterASaveAndRestore) {
  RedBoard(5, 4);
  Pearl& pearl = Template<Pearl>("Pearl");
  PearlBooster& booster = Booster<PearlBooster>("PearlBooster", ItemID::pearl);
  Registry({&pearl.gameObject(), &booster.gameObject()});
  Own(ItemID::pearl, 1);
  RunBooster(booster);
  Run(1.5f);
  auto pearls = [] { return Kestav::GameCore::ILiveContent::Count<Pearl>(); };
  ASSERT_EQ(pearls(), 8);
  // A reference to the session's own list, so the assignment further down replaces the provider in
  // the level.
  std::vector<std::shared_ptr<IReactionProvider>>& reactions = SessionInfo::current()->reactions;
  ASSERT_EQ(reactions.size(), 1u);
  auto move = [this](IReactionProvider& provider) {
    const host::RoutineHandle reaction = assistant->StartRoutine(provider.GetReactorLogic()());
    Run(0.5f);
    EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(reaction));
  };
  // Three moves stop between two drops, so the saved count is neither zero nor due.
  for (int m = 1; m <= 3; ++m) move(*reactions[0]);

  pugi::xml_document saved;
  // The element is named after the provider's class, as the registry uses that name to create the
  // right kind again.
  pugi::xml_node element = saved.append_child(reactions[0]->ClassName().c_str());
  reactions[0]->Serialize(element);
  std::shared_ptr<IReactionProvider> restored = ReactionProviderRegistry::Create(element.name());
  ASSERT_NE(restored, nullptr);
  restored->Deserizalie(element);
  reactions = {restored};
  // The numbering goes on from before the save. With the count lost, the next drop would come at
  // move 8 instead of move 5, and the check at move 5 would find 8 pearls where 10 are due.
  for (int m = 4; m <= 10; ++m) {
    move(*restored);
    EXPECT_EQ(pearls(), 8 + 2 * (m / 5)) << "move " << m;
  }
}

TEST_F(BoostersTest, ASurpriseRunsItsInnerBoosterAndSpendsASurprise) {
  ExtraMovesBooster& moves = Booster<ExtraMovesBooster>("ExtraMoves", ItemID::extramoves);
  GloveBooster& glove = Booster<GloveBooster>("Glove", ItemID::glove);
  SurpriseBooster& surprise = Booster<SurpriseBooster>("Surprise", ItemID::surprise);
  // The unsuitable glove comes first, so taking the first entry without asking the rule would
  // fail.
  surprise.boostersInside = {host::Ref<IBooster>(&glove), host::Ref<IBooster>(&moves)};
  Registry({&moves.gameObject(), &glove.gameObject(), &surprise.gameObject()});
  // Two, so that one is left for the second run; with none the run would open the store instead.
  Own(ItemID::surprise, 2);
  const int before = SessionInfo::current()->GetMovesCount();
  RunBooster(surprise);
  // Leaves ample time for the message and for five moves 0.2 s apart.
  Run(2.0f);
  // The glove does not suit this level's rule: the extra moves are picked.
  EXPECT_EQ(SessionInfo::current()->GetMovesCount(), before + 5);
  EXPECT_TRUE(Sent("Suprise emitted a booster|ItemID:extramoves"));
  EXPECT_TRUE(Sent("Booster Used|ItemID:surprise"));
  EXPECT_EQ(Owned(ItemID::surprise), 1);
  // The player never owned extra moves, and the inner booster must not charge for them: a
  // deduction would show as -1.
  EXPECT_EQ(Owned(ItemID::extramoves), 0);

  // Nothing inside suits the level: a warning, nothing run, nothing spent.
  surprise.boostersInside = {host::Ref<IBooster>(&glove)};
  // Capturing starts after the first run, so the warning found can only come from the second.
  host::testing::LogCapture log;
  RunBooster(surprise);
  Run(0.5f);
  // The surprise drew nothing, so its `logic` is empty and the assistant doesn't count it as
  // spent.
  EXPECT_EQ(Owned(ItemID::surprise), 1);
  EXPECT_TRUE(log.Contains("SurpriseBooster: Initialize: no booster inside suits this level"));
}

}  // namespace
