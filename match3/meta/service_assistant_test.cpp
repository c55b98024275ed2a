/*
 * Drives the rating prompt from page changes and checks when it opens, what it stores and which
 * event it sends. The fixture combines a fake clock, a question popup with an automatic answerer,
 * a profile of a chosen level and a service that can be rebuilt as if the game had restarted.
 * Tests make a service, let frames pass, show a page and count the questions asked and the events
 * recorded. Stored preferences outlive a rebuilt service, which is how one run's answer can be
 * seen acting on the next.
 */
#include "match3/meta/service_assistant.h"

#include <algorithm>

#include "host/core/date_time.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/testing/fake_clock.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/story/question_test_fixture.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace {

using story_test::QuestionAnswerer;

// The page manager with the question popup and three pages ("Map" and
// "Shop" tagged as popups), a player at the given level and the service.
class RateItTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    popup.Build();
    for (const char* name : {"Map", "Shop", "Plain"}) {
      UIAssistant::Page page;
      page.name = name;
      if (std::string(name) != "Plain") page.tags = {ServiceAssistant::kPopupTag};
      popup.ui->pages.push_back(page);
    }
    answerer = &popup.root->AddComponent<QuestionAnswerer>();
    SetLevel(10);
    Step(1);
  }

  // Gives sessions 1 to level - 1 a best score and leaves the level itself without one:
  // SetLevel(10) fills nine sessions. The whole profile is replaced, so nothing set on the earlier
  // one carries over.
  void SetLevel(int level) {
    auto user = std::make_unique<CurrentUser>();
    for (int n = 1; n < level; ++n) user->sessions[n].bestScore = 100;
    CurrentUser::SetMain(std::move(user));
  }
  // A new run's service.
  ServiceAssistant& NewRun() {
    // The old service goes at once, not at the end of a frame, so two of them never listen to page
    // changes together.
    if (service != nullptr) host::Object::DestroyImmediate(&service->gameObject());
    service = &host::GameObject::Create("Services").AddComponent<ServiceAssistant>();
    return *service;
  }
  // One frame is 0.05 s, so Step(10) is half a second.
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
  // 15 s gives 300 frames plus one. The extra frame makes up for the truncation to int and carries
  // the run just past the threshold.
  void RunFor(float seconds) { Step(static_cast<int>(seconds / 0.05f) + 1); }
  int Prompts() const { return static_cast<int>(answerer->asked.size()); }
  int RateEvents() const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const RecordedEvent& e) { return e.name == ServiceAssistant::kRateItEvent; }));
  }
  // The ten frames let the page settle and the prompt's routine react before a test looks at the
  // counts.
  void Show(const std::string& page) {
    popup.ui->ShowPage(page);
    Step(10);
  }
  host::DateTime Now() const { return host::ToDateTime(clock.Now()); }

  host::testing::FakeClock clock;
  story_test::QuestionPopup popup;
  QuestionAnswerer* answerer = nullptr;
  ServiceAssistant* service = nullptr;
};

TEST_F(RateItTest, LevelNineNeverPrompts) {
  NewRun();
  SetLevel(9);
  RunFor(16.0f);
  Show("Map");
  EXPECT_EQ(Prompts(), 0);
}

TEST_F(RateItTest, LevelTenPromptsOnceAfterFifteenSeconds) {
  NewRun();
  Show("Map");
  EXPECT_EQ(Prompts(), 0);  // not 15 s into the run yet
  RunFor(15.0f);
  Show("Plain");
  EXPECT_EQ(Prompts(), 0);  // no popup tag
  Show("Shop");
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(answerer->asked[0].exitResult, 2);
  Step(10);
  Show("Map");
  EXPECT_EQ(Prompts(), 1);
}

// Each answer: what it stores and the word sent.
TEST_F(RateItTest, AnswersAreStored) {
  struct Case {
    int answer;
    int nextShowHours;  // -1: not stored
    int rated;
    const char* word;
  };
  // Answer 1 is "No" and asks again after 72 hours, leaving the popup is "Later" and asks again
  // after 24, and answer 0 is "Yes", which stores the rated flag and no next moment.
  for (const Case& c : {Case{1, 72, 0, "No"}, Case{QuestionAnswerer::kExit, 24, 0, "Later"}, Case{0, -1, 1, "Yes"}}) {
    // All cases share one fixture, so the preferences and events of the previous case are cleared
    // first.
    host::Prefs::DeleteAll();
    events.clear();
    Show("Plain");
    NewRun();
    RunFor(15.0f);
    answerer->answers = {c.answer};
    // Read before the page is shown. The stored moment is compared to the tick, which holds as
    // long as stepping frames does not move the fake clock.
    const host::DateTime asked = Now();
    Show("Map");
    Step(10);
    ASSERT_EQ(RateEvents(), 1) << c.word;
    EXPECT_EQ(events.back().Line(), std::string("Rate It|Result:") + c.word);
    EXPECT_EQ(host::Prefs::GetInt(ServiceAssistant::kRateItRatedKey), c.rated);
    if (c.nextShowHours < 0) {
      EXPECT_FALSE(host::Prefs::HasKey(ServiceAssistant::kRateItNextShowKey));
    } else {
      EXPECT_EQ(host::Prefs::GetString(ServiceAssistant::kRateItNextShowKey),
                std::to_string(host::ToTicks(asked + std::chrono::hours(c.nextShowHours))));
    }
    // A new run: not before the stored moment, and never after "Yes".
    NewRun();
    Show("Shop");
    EXPECT_EQ(RateEvents(), 1) << c.word;
    // One minute past the stored moment, for example 72 h 1 min after "No". For "Yes" a whole year
    // passes, and still no second event may come.
    clock.Advance(std::chrono::hours(c.nextShowHours < 0 ? 24 * 365 : c.nextShowHours) + std::chrono::minutes(1));
    // If a prompt does open, this answer makes it send an event, so the count below shows whether
    // it opened.
    answerer->answers = {1};
    Show("Map");
    EXPECT_EQ(RateEvents(), c.rated == 1 ? 1 : 2) << c.word;
  }
}

// The popup destroyed while the prompt waits for its answer (its page
// unloaded): the prompt ends unanswered, storing and sending nothing.
TEST_F(RateItTest, APopupDestroyedWhileThePromptWaitsEndsItUnanswered) {
  NewRun();
  RunFor(15.0f);
  answerer->delay = 1000;
  Show("Map");
  ASSERT_EQ(Prompts(), 1);
  // The fixture's own pointer is cleared with the popup, as it would otherwise point at a
  // destroyed object.
  host::Object::DestroyImmediate(&popup.q->gameObject());
  popup.q = nullptr;
  Step(10);
  EXPECT_EQ(RateEvents(), 0);
  EXPECT_FALSE(host::Prefs::HasKey(ServiceAssistant::kRateItRatedKey));
  EXPECT_FALSE(host::Prefs::HasKey(ServiceAssistant::kRateItNextShowKey));
}

TEST_F(RateItTest, APageReplacedBeforeItSettlesDoesNotPrompt) {
  NewRun();
  RunFor(15.0f);
  // No frame passes between the two calls, so "Plain" is already the current page when the
  // routines get to run.
  popup.ui->ShowPage("Map");
  popup.ui->ShowPage("Plain");
  Step(10);
  EXPECT_EQ(Prompts(), 0);
}

TEST_F(RateItTest, RatingFilterOffNeverAsks) {
  host::GameObject& platformObject = host::GameObject::Create("Platform");
  platformObject.SetActive(false);
  auto& platform = platformObject.AddComponent<Qv::ZQKServicePlatform>();
  // Level and running time both meet their conditions here, which leaves this switch as the reason
  // for the silence.
  platform.IsRating = false;
  Qv::ZQKService::Instance().currentPlatform = host::Ref<Qv::ZQKServicePlatform>(&platform);
  NewRun();
  RunFor(15.0f);
  Show("Map");
  EXPECT_EQ(Prompts(), 0);
  EXPECT_EQ(RateEvents(), 0);
}

// A second popup page while the prompt is still open does not stack a
// second prompt.
TEST_F(RateItTest, TwoPopupPagesDuringAPromptGiveOnePrompt) {
  NewRun();
  RunFor(15.0f);
  // The delay outlasts the next two page changes, so both arrive while the question is open. The
  // 60 frames after them let the answer come in.
  answerer->delay = 40;
  answerer->answers = {1};
  Show("Map");
  ASSERT_EQ(Prompts(), 1);
  Show("Shop");
  Show("Map");
  Step(60);
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(RateEvents(), 1);
}

// An unreadable moment counts as none: the prompt still opens, and the log tells why the value was
// dropped.
TEST_F(RateItTest, ANextShowThatIsNoTickCountIsLoggedAndIgnored) {
  host::Prefs::SetString(ServiceAssistant::kRateItNextShowKey, "next tuesday");
  NewRun();
  RunFor(15.0f);
  Show("Map");
  EXPECT_EQ(Prompts(), 1);
  EXPECT_TRUE(log.Contains("ServiceAssistant: LevelMapPopupRoutine:"));
}

}  // namespace
