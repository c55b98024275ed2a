// A recorded run of the end-of-move reactions in a real level: every
// catalogue reaction is registered wrapped in a recorder that notes each run
// as it starts, and the level is autoplayed to its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/grelm_app.h"
#include "host/core/event.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/temp_dir.h"
#include "match3/content/ingredients.h"
#include "match3/content/obstacle_chips.h"
#include "core/live_content.h"
#include "match3/content/reactions.h"
#include "match3/content/rocket_chip.h"
#include "match3/session/flood_goal.h"
#include "match3/session/project.h"
#include "match3/session/reaction.h"
#include "match3/session/session_info.h"

namespace {

struct ReactionRun {
  std::string kind;
  int priority = 0;
  ReactionType type = ReactionType::Move;
};

// One stretch of play from a wait for a move to the next (or to the end):
// the moves left as it began and the reactions run in it.
struct Stretch {
  int movesLeft = 0;
  std::vector<ReactionRun> runs;
};

std::vector<Stretch>& Stretches() {
  static std::vector<Stretch> stretches;
  return stretches;
}

// The kind as it is, noting each run of its routine when the run begins (a
// routine is made when its batch is queued, and runs later).
template <class T>
class Recorded : public T {
 public:
  host::Routine React() override {
    if (!Stretches().empty()) Stretches().back().runs.push_back({typeid(T).name(), this->GetPriority(), this->GetReactionType()});
    host::Routine inner = T::React();
    while (inner.MoveNext()) co_yield inner.Current();
  }
};

template <class T>
void RegisterRecorded() {
  Reaction::Register([] { return std::make_unique<Recorded<T>>(); });
}

// The suitable kinds of one type, as the level rule orders them.
std::vector<ReactionRun> Kinds(ReactionType type) {
  std::vector<ReactionRun> kinds;
  for (const auto& reaction : Reaction::GetReactions())
    if (reaction->GetReactionType() == type) kinds.push_back({"", reaction->GetPriority(), type});
  return kinds;
}

std::vector<int> Priorities(const std::vector<ReactionRun>& runs) {
  std::vector<int> priorities;
  for (const ReactionRun& run : runs) priorities.push_back(run.priority);
  return priorities;
}

class ReactionRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir.Path());
    Stretches().clear();
  }
  void TearDown() override {
    Stretches().clear();
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  host::testing::TempDir dir;
};

// On the multi-icon ingredient level (water, ice, a dynamite, ingredients on
// a path) after each move: the Match kinds (the ingredient collection, the
// rocket stack cleaner) once each,
// however often it repeats while the field settles, then one batch of the
// Move kinds by priority for every move spent, also for the moves a
// dynamite burns at once.
TEST_F(ReactionRecordTest, MatchKindsRunOncePerWaitAndMoveKindsOncePerMoveSpentByPriority) {
  bool burnt = false;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Stretches().clear();
    grelm::PlayOptions options;
    options.autoplay = true;
    options.seed = seed;
    // Random moves may leave the dynamite be, so that it goes off.
    options.policy.moves = grelm::AutoplayPolicy::Moves::Random;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    // The catalogue's kinds in the catalogue's own order.
    Reaction::ClearKinds();
    RegisterRecorded<RocketChip::RocketChipStackCleaner>();
    RegisterRecorded<SodaGoalReaction>();
    RegisterRecorded<WaterReaction>();
    RegisterRecorded<LavaChipReaction>();
    RegisterRecorded<IceReaction>();
    RegisterRecorded<DynamiteReaction>();
    RegisterRecorded<IngredientReaction>();

    std::vector<ReactionRun> matchKinds;
    std::vector<ReactionRun> moveKinds;
    host::ScopedConnection waits = Project::onStartWaitingNextMove.Add([&] {
      if (Stretches().empty()) {
        matchKinds = Kinds(ReactionType::Match);
        moveKinds = Kinds(ReactionType::Move);
        // Two moves from going off: the second move burns all the others.
        for (Dynamite* dynamite : Kestav::GameCore::ILiveContent::GetAll<Dynamite>()) {
          dynamite->SetLayer(2);
          dynamite->OnChangeLayer(2);
        }
      }
      Stretches().push_back({SessionInfo::current()->GetMovesCount(), {}});
    });
    const grelm::LevelReport report = app.PlayLevel(36);
    ASSERT_TRUE(report.completed()) << report.failure;
    for (const auto& entry : report.problems) ADD_FAILURE() << "log: " << entry.text;
    ASSERT_FALSE(Stretches().empty());
    ASSERT_FALSE(matchKinds.empty());
    ASSERT_GE(moveKinds.size(), 4u);
    for (const std::vector<ReactionRun>* kinds : {&matchKinds, &moveKinds}) {
      const std::vector<int> priorities = Priorities(*kinds);
      EXPECT_TRUE(std::is_sorted(priorities.begin(), priorities.end()));
    }

    int movesSpent = 0;
    int batches = 0;
    for (size_t i = 0; i < Stretches().size(); ++i) {
      SCOPED_TRACE("stretch " + std::to_string(i));
      const Stretch& stretch = Stretches()[i];
      const int left = i + 1 < Stretches().size() ? Stretches()[i + 1].movesLeft : report.movesLimit - report.movesUsed;
      const int spent = stretch.movesLeft - left;
      if (spent == 0) {
        EXPECT_TRUE(stretch.runs.empty());
        continue;
      }
      movesSpent += spent;
      if (spent > 1) burnt = true;
      // The Match kinds first, each once (a repeat runs it again at once).
      size_t at = 0;
      std::vector<ReactionRun> matched;
      for (; at < stretch.runs.size() && stretch.runs[at].type == ReactionType::Match; ++at)
        if (matched.empty() || matched.back().kind != stretch.runs[at].kind) matched.push_back(stretch.runs[at]);
      EXPECT_EQ(Priorities(matched), Priorities(matchKinds));
      // Then one batch of every Move kind, by priority, per move spent.
      const std::vector<ReactionRun> moved(stretch.runs.begin() + static_cast<long>(at), stretch.runs.end());
      ASSERT_EQ(moved.size(), moveKinds.size() * static_cast<size_t>(spent));
      for (size_t b = 0; b < moved.size(); b += moveKinds.size()) {
        const std::vector<ReactionRun> batch(moved.begin() + static_cast<long>(b),
                                     moved.begin() + static_cast<long>(b + moveKinds.size()));
        EXPECT_EQ(Priorities(batch), Priorities(moveKinds));
        ++batches;
      }
    }
    EXPECT_EQ(movesSpent, report.movesUsed);
    EXPECT_EQ(batches, report.movesUsed);
  }
  // Random moves leave the dynamite alone in some run.
  EXPECT_TRUE(burnt) << "no run saw the dynamite go off";
}

}  // namespace
