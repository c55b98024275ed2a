/*
 * Runs the highscore board and its name box inside a small menu scene, with either the plain
 * manager that has no tables or a TableManager filled with known users. Build wires the manager,
 * the board, its connection box, a placer and a row template together, and must run before a test
 * touches the board. Tests then open the menu, rebuild the rows or feed in an estimated record,
 * and read the outcome from labels, child order, the active box and the manager's counters. Time
 * moves only when Frames steps the host.
 */
#include "framework/menu/highscore_board_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/language_localization.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/highscore_manager.h"
#include "framework/menu/menu_test_world.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "host/render/rich_text_mesh.h"
#include "host/ui/controls.h"
#include "host/ui/rect_transform.h"

namespace Zelvo::Menu::testing {
namespace {

using Proto::HighscoreBoardItem;
using Proto::HighscoreBoardMenu;
using Proto::HighscoreSubmitWithNameMessageBox;
using Warnings = HighscoreSubmitWithNameMessageBox::Warnings;

// Frames of 1/8 s: the half-second fades of a box take four.
constexpr float kFrame = 0.125f;
// Steps the host n times. Tests that wait for a box or a transition to finish pass 6, which is
// 0.75 s and so leaves two frames beyond a half-second fade.
void Frames(int n) {
  for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
}

// A highscore service with tables: ten users U0..U9 ranked 1..10, at most
// five shown, the local player registered as "U2".
class TableManager : public Services::HighscoreManager {
 public:
  // Public so a test can spoil single users before Build. User i has rank i + 1 and score 100 - i,
  // so U2 stands at rank 3 with 98.
  std::vector<Services::HighscoreManagerUser> users;
  // Stays false in these tests, which sends the board down its estimated-record path.
  bool ranksValid = false;
  // Counts SendUserScore calls, which is how a test tells a score that went out from one held back
  // for a name.
  int sent = 0;
  std::vector<std::string> namesSet;

  TableManager() {
    for (int i = 0; i < 10; ++i)
      users.push_back({.Name = "U" + std::to_string(i), .PicTexture = {}, .Rank = i + 1, .Score = 100 - i,
                       .ScoreText = std::to_string(100 - i), .Table = "T", .Scope = ScopeNameForGlobal});
    // Both scopes answer with the same vector, so the selected scope does not change which users a
    // board sees.
    SelectedScope = ScopeNameForGlobal;
  }
  bool IsHighscoreSupported() const override { return true; }
  bool IsHighscoreAvailable() const override { return true; }
  bool AreTablesValid() const override { return true; }
  bool AreUserScoresAndRanksValid() const override { return ranksValid; }
  // Half of the ten users, so a board that ignored the limit would show too many rows.
  int UsersMaxNumber() const override { return 5; }
  const std::vector<Services::HighscoreManagerUser>* GlobalUsers() const override { return &users; }
  const std::vector<Services::HighscoreManagerUser>* DailyUsers() const override { return &users; }
  // Fixed, whatever SetUser received: after "Zed" is submitted the registered name still reads
  // "U2".
  std::optional<std::string> UserNameRegistered() const override { return "U2"; }
  // Records the name, ignores the score and accepts everything, so a refused name in a test was
  // refused by the board and never reached the manager.
  bool SetUser(const std::string& userName, int /*newScore*/) override {
    namesSet.push_back(userName);
    return true;
  }
  void SendUserScore() override { ++sent; }
};

class HighscoreBoardTest : public MenuFixture {
 protected:
  // Reachability is set through a static call and would carry over into the next test, so it goes
  // back to offline here.
  void TearDown() override { host::Device::SetInternetReachability(host::NetworkReachability::NotReachable); }

  // Makes a named child of the parent that carries a text mesh and the sprite writing to it, and
  // returns the sprite for wiring into a menu field.
  Visuals::RichTextSprite& Label(const char* name, host::GameObject& parent) {
    host::GameObject& object = host::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<host::RichTextMesh>();
    return object.AddComponent<Visuals::RichTextSprite>();
  }

  // The board second after Main, with its connection box and a row template.
  void Build(Services::HighscoreManager& manager, bool withNameBox = false) {
    // The rows are clones: their labels' types must be known.
    host::RegisterRenderTypes(host::TypeRegistry::Main());
    Visuals::RegisterVisualsTypes(host::TypeRegistry::Main());
    MakeServices().HighscoreManager = manager;
    BuildScene(false);
    // Names the place the board returns to, which the first test relies on when closing the box
    // leads back to Main.
    main->DefaultTransitionTargetName = "Main-target";
    board = &Add<HighscoreBoardMenu>("Highscores");
    failed = &Add<MessageBox>("ConnectionFailed", &board->gameObject());
    failed->gameObject().AddComponent<Visuals::AnySprite>();
    board->MBConnectionFailed = failed;
    placer = &host::GameObject::Create("Placer");
    placer->transform().SetParent(&board->transform(), false);
    // Marks where the rows begin: built rows are expected directly after this child.
    board->FirstPlacer = placer;
    row = &Add<HighscoreBoardItem>("Row", &board->gameObject());
    row->RankText = &Label("Rank", row->gameObject());
    row->NameText = &Label("Name", row->gameObject());
    row->ScoreText = &Label("Score", row->gameObject());
    // The template is a complete row with its own three labels, since rows are cloned from it.
    board->ItemPrototype = row;
    // Only the submit test asks for the name box; elsewhere nameBox stays null and must not be
    // used.
    if (withNameBox) {
      nameBox = &Add<HighscoreSubmitWithNameMessageBox>("NameBox", &board->gameObject());
      nameBox->gameObject().AddComponent<Visuals::AnySprite>();
      nameBox->NameTextSprite = &Label("Typed", nameBox->gameObject());
      nameBox->WarningWrongNameTextSprite = &Label("Wrong", nameBox->gameObject());
      board->MBHighscoreSubmitWithName = nameBox;
    }
    // One step runs before a test goes on, so its checks meet a scene that has already lived
    // through a frame.
    Frames(1);
  }

  // Plain pointers into the scene, null until Build runs and replaced each time it runs again.
  HighscoreBoardMenu* board = nullptr;
  MessageBox* failed = nullptr;
  host::GameObject* placer = nullptr;
  HighscoreBoardItem* row = nullptr;
  HighscoreSubmitWithNameMessageBox* nameBox = nullptr;
};

TEST_F(HighscoreBoardTest, WithoutAServiceTheBoxShowsNoRowAndClosingGoesBack) {
  // The plain manager says highscores are unsupported and returns null for its user lists, so the
  // board has to cope without any table.
  Services::HighscoreManager& stub =
      host::GameObject::Create("Scores").AddComponent<Services::HighscoreManager>();
  Build(stub);
  ASSERT_TRUE(root->TransitionTo("Highscores-target"));
  Frames(6);
  EXPECT_STREQ(ActiveName(*root), "Highscores");
  EXPECT_EQ(board->ActiveMessageBox.get(), failed);
  EXPECT_TRUE(board->Items().empty());
  // The template itself must stay hidden, or it would look like a row without a user.
  EXPECT_FALSE(row->gameObject().activeSelf());
  // -1 is the value for no rank, the same one an empty user line carries.
  EXPECT_EQ(board->LastRankAsGlobal(), -1);
  EXPECT_EQ(board->LastRankAsDaily(), -1);
  EXPECT_TRUE(board->LastNameSubmited().empty());
  failed->Close(MessageBox::Results::Ok);
  Frames(6);
  EXPECT_STREQ(ActiveName(*root), "Main");
}

// Five of the ten users are considered; a user without rank or score text
// makes no row; the rows follow the placer in table order and the local
// player's row is centred in the list's scroll view.
TEST_F(HighscoreBoardTest, RowsFromTheFirstUsersWithTheLocalRowCentred) {
  // An index of -1 leaves the users untouched. In the last case U1 loses its rank and U3 its score
  // text; the limit of five counts before the skipping, so U5 and U6 do not fill the gaps and U0,
  // U2 and U4 remain. The 0.52 fits the board's heights: five rows make 20 + 500 + 30 = 550, row
  // three has its centre at 270, the view's top then lies at 270 - 150 = 120 of 250 scrollable,
  // and 1 - 120 / 250 = 0.52.
  const struct {
    const char* name;
    int unrankedIndex;
    int noScoreTextIndex;
    float panelHeight;
    std::vector<std::string> rows;
    float position;
  } cases[] = {
      {"five rows, local third", -1, -1, 300.0f, {"U0", "U1", "U2", "U3", "U4"}, 0.52f},
      {"rows that fit the panel", -1, -1, 600.0f, {"U0", "U1", "U2", "U3", "U4"}, 0.0f},
      {"unranked and scoreless users skipped", 1, 3, 300.0f, {"U0", "U2", "U4"}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts over with a new manager and board, so rows and scroll position cannot leak
    // from the case before.
    Reset();
    host::Device::SetInternetReachability(host::NetworkReachability::ViaLocalAreaNetwork);
    TableManager& manager = host::GameObject::Create("Scores").AddComponent<TableManager>();
    // Users are changed before Build, so the board never meets the unspoiled table.
    if (c.unrankedIndex >= 0) manager.users[static_cast<std::size_t>(c.unrankedIndex)].Rank = 0;
    if (c.noScoreTextIndex >= 0) manager.users[static_cast<std::size_t>(c.noScoreTextIndex)].ScoreText.clear();
    Build(manager);
    board->TextColorForRegisteredUser = host::Color{1.0f, 0.0f, 0.0f, 1.0f};
    host::GameObject& view = host::GameObject::Create("View");
    view.AddComponent<host::ui::RectTransform>().SetSizeDelta({50.0f, 100.0f});
    host::GameObject& content = host::GameObject::Create("Content");
    content.transform().SetParent(&view.transform(), false);
    auto& rect = content.AddComponent<host::ui::RectTransform>();
    rect.SetSizeDelta({50.0f, 500.0f});
    auto& scroll = view.AddComponent<host::ui::ScrollRect>();
    scroll.content = rect;
    // Starts at the top, so an expected 0 can only come from BuildItems moving the view.
    scroll.SetVerticalNormalizedPosition(1.0f);
    board->ScrollRect = scroll;
    board->ScrollItemHeight = 100.0f;
    board->ScrollPanelHeight = c.panelHeight;
    board->ScrollSpaceFirstHeight = 20.0f;
    board->ScrollSpaceLastHeight = 30.0f;

    board->BuildItems();
    std::vector<std::string> names;
    for (const auto& ref : board->Items()) names.push_back(ref->ManagerName);
    // Items() is expected to run from the last row to the first, hence the reversal before
    // comparing with table order.
    std::vector<std::string> inOrder(names.rbegin(), names.rend());
    EXPECT_EQ(inOrder, c.rows);
    // The placer first, then the rows in table order.
    host::Transform& parent = board->transform();
    // The connection box became a child before the placer did, so index 0 also shows that the
    // placer was brought to the front.
    EXPECT_EQ(&parent.GetChild(0).gameObject(), placer);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // Child 0 is the placer, so row i sits at i + 1.
      const auto* shown = parent.GetChild(static_cast<int>(i) + 1).gameObject().GetComponent<HighscoreBoardItem>();
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->ManagerName, c.rows[i]);
    }
    HighscoreBoardItem* local = board->GetItemByProduct("U2");
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->IsLocalUser);
    EXPECT_EQ(local->RankText->Text(), "3");
    EXPECT_EQ(local->ScoreText->Text(), "98");
    // Green tells the colours apart: the red given to the registered user has none, while another
    // row keeps the template's full green.
    EXPECT_EQ(local->NameText->Color().g, 0.0f);
    EXPECT_EQ(board->GetItemByProduct("U0")->NameText->Color().g, 1.0f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, c.position, 1e-4f);
  }
}

// A row's name is adapted to its own label's font: a letter the font has
// keeps its diacritics even where the language maps it, one it lacks takes
// the language's replacement.
TEST_F(HighscoreBoardTest, ANameKeepsWhatItsRowsFontCanShow) {
  host::Device::SetInternetReachability(host::NetworkReachability::ViaLocalAreaNetwork);
  TableManager& manager = host::GameObject::Create("Scores").AddComponent<TableManager>();
  // The ë is in the font; U+10FFFD is a private-use code point that stands for a letter the font
  // lacks.
  manager.users[0].Name = "Zo\u00EB\U0010FFFD";
  Build(manager);
  Common::LanguageTexts language;
  language.Name = "Test";
  language.Code = "tt";
  // The term is read in pairs, a letter and then its replacement: ë becomes e, and U+10FFFD
  // becomes a question mark.
  language.Terms = {{"Language.C2C", "\u00EBe\U0010FFFD?"}};
  Common::LanguageLocalization::Main().SetLanguages({language});
  // The new language has to be loaded before BuildItems, because the names are adapted while the
  // rows are built.
  Common::PersistenceGlobals::Instance()->ReloadLanguageSettings();
  board->BuildItems();
  HighscoreBoardItem* shown = nullptr;
  // ManagerName keeps the name as the manager gave it, so the row can be found by it even though
  // its label shows an adapted text.
  for (const auto& ref : board->Items())
    if (ref && ref->ManagerName == manager.users[0].Name) shown = ref.get();
  ASSERT_NE(shown, nullptr);
  // Checks the premise first: with a font lacking ë the replacement would apply and the next
  // expectation would fail for the wrong reason.
  ASSERT_TRUE(shown->NameText->IsValidChar(U'\u00EB'));
  EXPECT_EQ(shown->NameText->Text(), "Zo\u00EB?");
}

// Needs no board or manager, so it builds only the scene and fills the box through SetInfo. An
// empty name keeps the present one, and a rank of -1 blanks its value and hides its caption, while
// rank 3 is written as "3.".
TEST_F(HighscoreBoardTest, TheNameBoxShowsRanksWithAFullStopAndOnlyItsWarning) {
  BuildScene(false);
  auto& box = Add<HighscoreSubmitWithNameMessageBox>("Name");
  host::GameObject& object = box.gameObject();
  box.ScoreValueTextSprite = &Label("Score", object);
  box.GlobalRankTextSprite = &Label("GlobalRankLabel", object);
  box.DailyRankTextSprite = &Label("DailyRankLabel", object);
  box.GlobalRankValueTextSprite = &Label("GlobalRank", object);
  box.DailyRankValueTextSprite = &Label("DailyRank", object);
  box.WarningWrongNameTextSprite = &Label("Wrong", object);
  box.WarningReservedNameTextSprite = &Label("Reserved", object);
  box.UserName = "Kept";
  box.SetInfo("", -1, 50, 3, 70);
  EXPECT_EQ(box.UserName, "Kept");
  // Of the two scores passed, 50 and 70, the label shows 70.
  EXPECT_EQ(box.ScoreValueTextSprite->Text(), "70");
  EXPECT_EQ(box.GlobalRankValueTextSprite->Text(), "");
  EXPECT_EQ(box.DailyRankValueTextSprite->Text(), "3.");
  EXPECT_FALSE(box.GlobalRankTextSprite->gameObject().activeSelf());
  EXPECT_TRUE(box.DailyRankTextSprite->gameObject().activeSelf());
  box.SetWarning(Warnings::WrongName);
  EXPECT_TRUE(box.WarningWrongNameTextSprite->gameObject().activeSelf());
  EXPECT_FALSE(box.WarningReservedNameTextSprite->gameObject().activeSelf());
}

// Without valid ranks only a daily estimate asks for a name; otherwise the
// score goes at once. An empty typed name is refused before sending.
TEST_F(HighscoreBoardTest, AnEstimatedRecordAsksForANameOnlyForADailyRank) {
  host::Device::SetInternetReachability(host::NetworkReachability::ViaLocalAreaNetwork);
  TableManager& manager = host::GameObject::Create("Scores").AddComponent<TableManager>();
  Build(manager, true);
  board->IsResubmitRankedScore = true;
  HighscoreSubmitWithNameMessageBox& box = *nameBox;
  ASSERT_TRUE(root->TransitionTo("Highscores-target"));
  // Two frames are enough for the board to become the active menu, which the next line makes sure
  // of before records arrive.
  Frames(2);
  ASSERT_STREQ(ActiveName(*root), "Highscores");

  // Global rank 5 alone does not open the name box: with daily rank 0 the score is sent straight
  // away.
  board->OnHighscoreProcessingIsGotEstimatedRecord(5, 120, 0, 120);
  EXPECT_EQ(manager.sent, 1);
  EXPECT_NE(board->ActiveMessageBox.get(), &box);

  // Only the daily rank differs from the call before. Now the count stays at 1, because the score
  // waits for the name, and the box comes up filled with the registered one.
  board->OnHighscoreProcessingIsGotEstimatedRecord(5, 120, 2, 120);
  EXPECT_EQ(manager.sent, 1);
  EXPECT_EQ(board->ActiveMessageBox.get(), &box);
  EXPECT_EQ(box.UserName, "U2");
  EXPECT_EQ(board->LastNameSubmited(), "U2");

  // SubmitScore goes by the text in the label: UserName was "U2" a moment ago, yet the emptied
  // label is refused, and the warning appears with nothing sent.
  box.NameTextSprite->SetText("");
  board->SubmitScore();
  EXPECT_EQ(manager.sent, 1);
  EXPECT_EQ(box.Warning, Warnings::WrongName);
  EXPECT_TRUE(box.WarningWrongNameTextSprite->gameObject().activeSelf());

  // The box is still open after the refusal, so a valid name can follow at once; it reaches
  // SetUser, the score goes out and the box closes.
  box.NameTextSprite->SetText("Zed");
  board->SubmitScore();
  EXPECT_EQ(manager.sent, 2);
  EXPECT_EQ(manager.namesSet.back(), "Zed");
  EXPECT_EQ(board->LastNameSubmited(), "Zed");
  EXPECT_EQ(board->ActiveMessageBox.get(), nullptr);
}

}  // namespace
}  // namespace Zelvo::Menu::testing
