/*
 * Runs the profile page inside the page manager and checks which changes stay on the page and
 * which reach the stored slots. SetUp builds the panels and gives the page its rows. The tests
 * then prepare slots through UserUtils, open the page by way of Start, call the page's handlers
 * directly and step the host so that timers, routines and page changes can run. Slots have to be
 * prepared before Open, since the rows are expected to show them as soon as it returns.
 */
#include "match3/meta/profile_page.h"

#include "framework/toolkit/toolkit_tags.h"
#include "host/core/host.h"
#include "host/input/input.h"
#include "host/ui/controls.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/meta/user_utils.h"
#include "match3/story/question_test_fixture.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

// The page manager with the question popup, the profile page with three
// rows, the name page and the page the game restarts on.
class ProfilePageTest : public ProfileFixture {
 protected:
  // The language lookup is installed first because LoadProfiles runs further down, and the tests
  // expect the page's default and empty names to be the two texts given here.
  void SetUp() override {
    ProfileFixture::SetUp();
    Zelvo::Common::Toolkit::SetLanguageLookup([](std::string_view key, bool) -> std::optional<std::string> {
      if (key == "Profile.DefaultPlayer") return "Player";
      if (key == "Profile.EmptyPlayer") return "Empty";
      return std::nullopt;
    });
    popup.Build();
    ui = popup.ui;
    host::GameObject& pageObject = story_test::QuestionPopup::Group(*popup.root, "Profiles");
    pageObject.SetActive(false);
    pageObject.AddComponent<CPanel>();
    for (int i = 0; i < 3; ++i) {
      host::GameObject& row = story_test::QuestionPopup::Group(pageObject, "Row");
      ProfileButton button;
      button.Checkbox = row.AddComponent<host::ui::Toggle>();
      button.Checkbox->SetIsOnWithoutNotify(false);
      button.NameText = row.AddComponent<host::ui::Text>();
      rows.push_back(button);
    }
    // The object is still inactive at this point, so the page has its rows before it can wake.
    page = &pageObject.AddComponent<ProfilePage>();
    page->Buttons = rows;
    page->LoadProfiles();
    host::GameObject& enterObject = story_test::QuestionPopup::Group(*popup.root, ProfilePage::kEnterPage);
    enterObject.SetActive(false);
    enterObject.AddComponent<CPanel>();
    auto& enter = enterObject.AddComponent<ProfileEnterPage>();
    enter.NameInput = enterObject.AddComponent<host::ui::InputField>();
    host::GameObject& title = story_test::QuestionPopup::Group(*popup.root, ProfilePage::kRestartPage);
    title.SetActive(false);
    title.AddComponent<CPanel>();
    // Page finds panels by object name below the popup's root, so this list can only be filled
    // after all three objects exist. The name page lists the Profiles panel as well as its own.
    ui->pages = {Page("Start", {}), Page("Profiles", {"Profiles"}), Page(ProfilePage::kEnterPage, {"Profiles", ProfilePage::kEnterPage}),
                 Page(ProfilePage::kRestartPage, {ProfilePage::kRestartPage})};
    Step(1);
  }

  // The lookup is static state and no member of the fixture, so it is taken out here explicitly.
  void TearDown() override {
    Zelvo::Common::Toolkit::SetLanguageLookup(nullptr);
    ProfileFixture::TearDown();
  }

  // The search includes inactive objects, as the panels are all switched off while the pages are
  // put together. A name that matches no panel adds nothing, and one that matches several adds
  // them all.
  UIAssistant::Page Page(const std::string& name, std::vector<std::string> panelNames) {
    UIAssistant::Page p;
    p.name = name;
    for (const std::string& panel : panelNames) {
      for (CPanel* c : popup.root->GetComponentsInChildren<CPanel>(true))
        if (c->gameObject().name() == panel) p.panels.emplace_back(c);
    }
    return p;
  }

  // A frame lasts 0.05 seconds, so ten frames make half a second.
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
  std::string Shown() const {
    const UIAssistant::Page* p = ui->GetCurrentPage();
    return p != nullptr ? p->name : "";
  }
  // Going through Start makes a second Open in the same test a fresh entry to the page, and gives
  // confirming a page to return to.
  void Open() {
    ui->ShowPage("Start");
    Step(1);
    ui->ShowPage("Profiles");
    Step(1);
  }
  // A saved profile in the slot, with that stored name.
  void SaveSlot(int slot, const std::string& name) {
    // Reading and writing take no slot number, so the index has to be switched first. It stays on
    // this slot afterwards: a test that saves several slots must set the index it wants. An empty
    // name leaves the slot saved but unnamed.
    UserUtils::SetUserIndex(slot);
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    UserUtils::WriteProfileOnDevice(*CurrentUser::main());
    if (!name.empty()) UserUtils::SetUserName(slot, name);
  }

  story_test::QuestionPopup popup;
  UIAssistant* ui = nullptr;
  ProfilePage* page = nullptr;
  // Holds the same references as the page's Buttons, so the tests see the toggles and labels the
  // page works on.
  std::vector<ProfileButton> rows;
};

TEST_F(ProfilePageTest, AnEmptyCurrentSlotOpensTheNamePageHalfASecondOn) {
  UserUtils::SetUserIndex(1);
  Open();
  EXPECT_EQ(page->SelectedUserIndex, 1);
  EXPECT_TRUE(rows[1].Checkbox->isOn());
  EXPECT_EQ(rows[0].NameText->text, "Empty");
  // With the frame Open spends on the page this makes nine, or 0.45 seconds, just short of the
  // half second. The three frames below bring it to 0.6.
  Step(8);
  EXPECT_EQ(Shown(), "Profiles");
  Step(3);
  EXPECT_EQ(Shown(), ProfilePage::kEnterPage);
  // The name typed there goes to the selected slot, stored only on confirming.
  auto* enter = popup.root->GetComponentInChildren<ProfileEnterPage>(true);
  EXPECT_TRUE(enter->NameInput->isFocused());
  host::InputFeed::Text("Mira");
  host::Input::BeginFrame(0.05f);
  Step(1);
  EXPECT_EQ(enter->NameInput->text(), "Mira");
  enter->OnNameEntered();
  Step(1);
  EXPECT_EQ(Shown(), "Profiles");
  EXPECT_EQ(rows[1].NameText->text, "Mira");
  EXPECT_FALSE(UserUtils::GetUserName(1).has_value());
}

TEST_F(ProfilePageTest, ConfirmingUnchangedKeepsTheProfile) {
  SaveSlot(0, "Ann");
  // Kept only to compare addresses: the same object afterwards means that no profile was loaded in
  // its place.
  const CurrentUser* before = CurrentUser::main();
  Open();
  EXPECT_EQ(rows[0].NameText->text, "Ann");
  page->OnProfileSelected();
  Step(1);
  EXPECT_EQ(Shown(), "Start");
  EXPECT_EQ(CurrentUser::main(), before);
  EXPECT_EQ(ProfilePage::current(), nullptr);
}

TEST_F(ProfilePageTest, ResettingTheCurrentSlotGivesAnEmptyProfileAndRestarts) {
  SaveSlot(0, "Ann");
  CurrentUser::main()->level();
  Open();
  auto& answerer = popup.root->AddComponent<story_test::QuestionAnswerer>();
  // Answer 1 lets the reset go ahead, as the emptied name below shows.
  answerer.answers = {1};
  page->OnProfileReseted();
  Step(10);
  ASSERT_EQ(answerer.asked.size(), 1u);
  EXPECT_EQ(answerer.asked[0].exitResult, 0);
  EXPECT_EQ(page->GetSelectedUserName(), "");
  EXPECT_EQ(rows[0].NameText->text, page->emptyName);
  const CurrentUser* before = CurrentUser::main();
  page->OnProfileSelected();
  Step(1);
  EXPECT_EQ(Shown(), ProfilePage::kRestartPage);
  EXPECT_NE(CurrentUser::main(), before);
  EXPECT_FALSE(UserUtils::HasUser(0));
  EXPECT_FALSE(UserUtils::GetUserName(0).has_value());
}

// The question popup destroyed while the reset waits for its answer: the
// reset ends unanswered and the profile keeps its name.
TEST_F(ProfilePageTest, APopupDestroyedWhileTheResetWaitsResetsNothing) {
  SaveSlot(0, "Ann");
  Open();
  auto& answerer = popup.root->AddComponent<story_test::QuestionAnswerer>();
  // Long enough that no answer arrives within the fifteen frames stepped below, so the reset is
  // still waiting when the popup goes.
  answerer.delay = 1000;
  page->OnProfileReseted();
  Step(5);
  ASSERT_EQ(answerer.asked.size(), 1u);
  host::Object::DestroyImmediate(&popup.q->gameObject());
  popup.q = nullptr;
  Step(10);
  EXPECT_EQ(page->GetSelectedUserName(), "Ann");
}

TEST_F(ProfilePageTest, DefaultNameIsStoredAsItsMarkAndCancelKeepsStoredNames) {
  SaveSlot(0, "Ann");
  SaveSlot(2, "");
  // SaveSlot left slot 2 current, and this test has to start from slot 0.
  UserUtils::SetUserIndex(0);
  Open();
  EXPECT_EQ(rows[2].NameText->text, "Player");
  page->OnNameEntered("Bea");
  page->OnProfileCancelled("");
  Step(1);
  EXPECT_EQ(UserUtils::GetUserName(0).value_or(""), "Ann");
  Open();
  rows[2].Checkbox->SetIsOn(true);
  page->OnUserSelected(2);
  EXPECT_EQ(page->SelectedUserIndex, 2);
  page->OnProfileSelected();
  // Checked without a step, because confirming writes the name and the slot index within the call.
  // The stored text is the mark, not the "Player" shown in the row.
  EXPECT_EQ(UserUtils::GetUserName(2).value_or(""), UserUtils::userNameDefault);
  EXPECT_EQ(UserUtils::GetUserIndex(), 2);
}

}  // namespace
