// The real program started from the sample content: every hook it must bind
// is bound, and the services the level reaches through the profile and the
// game service work in it. Losing a level, starting one without a life and
// the benefit's measurement of a loss are played through the app as
// `grelm play` plays them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/grelm_app.h"
#include "app/hook_bindings.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/child_process.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_assistant.h"
#include "match3/meta/user_utils.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/moves_counter.h"
#include "match3/session/session_info.h"
#include "match3/ui/object_tag.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

namespace {

using Qv::ZQKService;

// The sample level with a moves range, so the benefit's measurement has
// room to move.
constexpr int kRangedLevel = 2;
// What the scene's profile services give a new player.
constexpr int kFirstLives = 5;

std::string CurrentPage() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  return page != nullptr ? page->name : std::string();
}

int Lives() { return CurrentUser::main()->GetItemCount(ItemID::life); }
int Benefit() { return ZQKService::Instance().Benefit(); }

// The benefit a loss leaves, as the service's own operations give it: the
// loss step, then the blend with the measurement of the moves used.
int BenefitAfterLoss(int before, int movesUsed, int lo, int centre, int hi) {
  const ZQKService& service = ZQKService::Instance();
  const int afterLoss =
      std::clamp(before + service.BenefitAtLoseAddition, ZQKService::BenefitMin, ZQKService::BenefitMax);
  const int measured = ZQKService::GetBenefitValue(service.BenefitCentreValueForMoves, hi, centre, lo, movesUsed);
  const int p = service.BenefitByMoveUsedRatioP;
  return std::clamp((measured * p + (100 - p) * afterLoss) / 100, ZQKService::BenefitMin, ZQKService::BenefitMax);
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
  }
  void TearDown() override { Restart(); }
  // What ends between two runs of the program in the same data directory.
  static void Restart() {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  static grelm::PlayOptions Options(int level) {
    grelm::PlayOptions options;
    options.level = level;
    options.seed = 11;
    return options;
  }
  host::testing::TempDir data;
};

TEST_F(StartupTest, TheProgramBindsItsHooksAndALostLevelCostsALifeAndMovesTheBenefit) {
  int expectedBenefit = 0;
  {
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(Options(kRangedLevel))) << app.failure();
    for (const grelm::HookState& hook : grelm::ProductionHooks())
      EXPECT_TRUE(hook.bound) << hook.name << " is not bound at start-up";

    // Tagged scene objects are found by their tag once the scene is in.
    ASSERT_NE(ObjectTag::GetFirst<MovesCounter>("MovesCounter"), nullptr);

    // The services come from the scene, not from code.
    ZQKService& service = ZQKService::Instance();
    EXPECT_EQ(service.gameObject().name(), "GameService");
    ASSERT_NE(ZQKService::CurrentPlatform(), nullptr);
    EXPECT_TRUE(ZQKService::IsLife());
    ASSERT_NE(ProfileAssistant::main(), nullptr);
    ASSERT_NE(CurrentUser::main(), nullptr);
    EXPECT_EQ(Lives(), kFirstLives);

    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
    SessionInfo* session = SessionInfo::current();
    LevelRule* rule = session->rule.get();
    ASSERT_NE(rule, nullptr);
    int lo = 0, centre = 0, hi = 0;
    service.GetOriginalMovesRange(*session, lo, centre, hi);
    ASSERT_LT(lo, hi) << "the level has no moves range";

    // The player has spent as many moves as the range's fewest and collected
    // all but three pieces of each colour, and gives up.
    for (int i = 0; i < lo && session->GetMovesCount() > 1; ++i) session->BurnMove();
    int missing = 0;
    for (const auto& goal : session->goals) {
      if (auto* colors = dynamic_cast<ColorCollectionGoal*>(goal.get())) {
        for (auto& [color, count] : colors->colorTarget) {
          count = std::min(count, 3);
          missing += std::max(0, count);
        }
      }
    }
    ASSERT_GE(missing, 2) << "the colour goal must still lack pieces";
    const LevelDesign& design = *session->design();
    const int spent = design.movesCountAtStart + design.movesCountAdded - design.movesCount;
    const int used = static_cast<int>(static_cast<float>(spent) +
                                      service.BenefitMeasuringLoseMovesForColorGoal * static_cast<float>(missing));
    const int before = Benefit();
    expectedBenefit = BenefitAfterLoss(before, used, lo, centre, hi);
    // Counting the pieces is what this checks: without them the benefit would differ.
    ASSERT_NE(expectedBenefit, BenefitAfterLoss(before, spent, lo, centre, hi));
    ASSERT_NE(expectedBenefit, before);

    rule->Fail();
    for (int frame = 0; frame < 3000 && CurrentPage() != "YouLose"; ++frame) grelm::GrelmApp::Step(1.0f / 60.0f);
    ASSERT_EQ(CurrentPage(), "YouLose");
    EXPECT_EQ(Lives(), kFirstLives - 1);
    EXPECT_EQ(Benefit(), expectedBenefit);
    for (const auto& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  Restart();

  // The next start reads the profile the loss wrote.
  grelm::GrelmApp again;
  ASSERT_TRUE(again.Start(Options(1))) << again.failure();
  ASSERT_NE(CurrentUser::main(), nullptr);
  EXPECT_EQ(Lives(), kFirstLives - 1);
  EXPECT_EQ(Benefit(), expectedBenefit);
  const User::LevelStatistic* statistic = CurrentUser::main()->GetLevelStatistic(kRangedLevel);
  ASSERT_NE(statistic, nullptr);
  EXPECT_EQ(statistic->failedCount, 1);
  EXPECT_EQ(statistic->totalCount, 1);
}

TEST_F(StartupTest, ALevelSelectedWithoutALifeDoesNotStartAndSaysSo) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(Options(1))) << app.failure();
  (*CurrentUser::main())[ItemID::life] = 0;
  const grelm::LevelReport report = app.PlayLevel(1);
  EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Failed);
  EXPECT_NE(report.failure.find("no life left"), std::string::npos) << report.failure;
  EXPECT_EQ(CurrentPage(), LevelAssistant::kNotEnoughLifes);
  EXPECT_EQ(SessionInfo::current(), nullptr);
  EXPECT_EQ(Lives(), 0);
  for (const auto& entry : report.problems) ADD_FAILURE() << "log: " << entry.text;

  // With a life again the same level starts.
  (*CurrentUser::main())[ItemID::life] = 1;
  EXPECT_TRUE(app.PlayOpening().reachedWait);
}

// Every page name the game asks the page manager for is a page of the game
// scene (an unknown name shows nothing), and the pages the profile save,
// the rate-it prompt and the regular adverts look for carry their tags.
TEST_F(StartupTest, TheSceneDefinesEveryPageTheGameAsksForAndTheTaggedPages) {
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(Options(1))) << app.failure();
  const UIAssistant* ui = UIAssistant::main();
  ASSERT_NE(ui, nullptr);
  auto find = [ui](const std::string& name) -> const UIAssistant::Page* {
    for (const UIAssistant::Page& page : ui->pages)
      if (page.name == name) return &page;
    return nullptr;
  };
  for (const char* name : {"Field", "Loading", "LevelList", "LevelSelectedPopup", "NotEnoughLifes", "MoreLevels",
                           "BoostersMenu", "TargetIsReached", "YouWin", "YouLose", "Pause", "Store", "BoosterStore",
                           "BoosterMenuStore", "PigInAPoke", "ProfileEnter", "TitleNoSplash"}) {
    EXPECT_NE(find(name), nullptr) << "no page " << name;
  }
  const struct {
    const char* page;
    const char* tag;
  } tagged[] = {{"LevelList", "SAVE"}, {"LevelList", "POPUP"}, {"YouWin", "ADS"}, {"YouLose", "ADS"}};
  for (const auto& t : tagged) {
    const UIAssistant::Page* page = find(t.page);
    ASSERT_NE(page, nullptr) << t.page;
    EXPECT_TRUE(page->HasTag(t.tag)) << t.page << " " << t.tag;
  }
  // The new pages show something of their own over the board.
  for (const char* name : {"TargetIsReached", "Pause"}) {
    const UIAssistant::Page* page = find(name);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panels.size(), 2u) << name;
    for (const auto& panel : page->panels) EXPECT_TRUE(panel) << name;
  }
}

// The program started from a folder of its own finds the content of the
// source tree it was built from; GRELM_CONTENT_DIR naming a folder without
// content ends the run with an error that names the variable. What the
// start-up says of itself goes to the log file, not to the error stream.
TEST(ProgramStart, FindsItsContentFromAnyFolderAndNamesTheVariableWhenNoneIsThere) {
  host::testing::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  const auto play = [&](std::optional<std::string> content) {
    return host::testing::RunProcess(
        {"/bin/sh", "-c", "cd \"$0\" && exec \"$1\" play 1 --autoplay --headless --frames 3 --seed 3 --data-dir \"$2\"",
         dir.Path().string(), GRELM_PROGRAM, data},
        {{"GRELM_CONTENT_DIR", std::move(content)}}, std::chrono::minutes(2));
  };
  const host::testing::ProcessResult found = play(std::nullopt);
  ASSERT_TRUE(found.started) << found.error;
  EXPECT_EQ(found.exitCode, 0) << found.out << found.err;
  EXPECT_NE(found.out.find("level 1 (SwapRule): stopped"), std::string::npos) << found.out;
  EXPECT_EQ(found.err, "");
  std::ifstream log(dir.Path() / "data" / "grelm.log");
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("Globals: Detected platform::"), std::string::npos) << logged;

  const host::testing::ProcessResult missing = play((dir.Path() / "nowhere").string());
  ASSERT_TRUE(missing.started) << missing.error;
  EXPECT_EQ(missing.exitCode, 1) << missing.out << missing.err;
  EXPECT_NE(missing.err.find("GRELM_CONTENT_DIR"), std::string::npos) << missing.err;
}

}  // namespace
