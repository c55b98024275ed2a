// The first pair level's tutorial played through the platform's input, as
// a window feeds it, headless: its line tapped away, its pointer over the
// one pair the input limit lets through, a chip elsewhere that takes no
// touch, and the pair dragged together, after which the tutorial speaks
// again.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/grelm_app.h"
#include "app/tutorial_steps.h"
#include "core/int2.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/host_fixture.h"
#include "host/testing/temp_dir.h"
#include "host/ui/canvas.h"
#include "host/ui/controls.h"
#include "host/ui/rect_transform.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/session_info.h"
#include "match3/story/character.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/limit_actions.h"
#include "match3/story/speech_bubble.h"
#include "title/test_resets.h"

namespace {

using grelm::testing::LineUp;
using grelm::testing::WhereItShows;
using Kestav::GameCore::int2;

constexpr float kFrame = 1.0f / 60.0f;

class TutorialInputTest : public host::testing::HostFixture {
 protected:
  TutorialInputTest() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_.Path());
  }
  void TearDown() override {
    host::Prefs::Close();
    HostFixture::TearDown();
  }

  // Frames until the condition holds; false after a minute.
  template <class F>
  static bool StepUntil(F condition) {
    for (int frame = 0; frame < 3600; ++frame) {
      if (condition()) return true;
      grelm::GrelmApp::Step(kFrame);
    }
    return condition();
  }
  static host::Vector2 ScreenOf(host::Camera* camera, const host::Vector3& world) {
    const host::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static host::Vector2 ScreenOf(const host::Vector3& world) { return ScreenOf(host::Camera::main(), world); }
  // A press, a stroke through the points a frame each, and the release.
  static void Stroke(const std::vector<host::Vector2>& points) {
    host::InputFeed::MouseMove(points.front());
    host::InputFeed::MouseDown(0);
    grelm::GrelmApp::Step(kFrame);
    for (std::size_t i = 1; i < points.size(); ++i) {
      host::InputFeed::MouseMove(points[i]);
      grelm::GrelmApp::Step(kFrame);
    }
    host::InputFeed::MouseUp(0);
    grelm::GrelmApp::Step(kFrame);
  }
  // The middle of the bubble's box on the screen: an overlay canvas's world
  // is the screen's pixels, a camera's canvas is seen through its camera.
  static host::Vector2 BoxOf(SpeechBubble& bubble) {
    auto* box = bubble.transform().GetChild(0).gameObject().GetComponent<host::ui::RectTransform>();
    const auto corners = box->GetWorldCorners();
    const host::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    host::ui::Canvas* canvas = box->GetComponentInParent<host::ui::Canvas>();
    host::Camera* camera = canvas != nullptr ? canvas->rootCanvas()->renderCamera() : nullptr;
    if (camera == nullptr) return {middle.x, middle.y};
    return ScreenOf(camera, middle);
  }
  static EvolveChip* ChipOn(const int2& cell) {
    Slot* slot = Slot::HasSlot(cell);
    return slot != nullptr ? dynamic_cast<EvolveChip*>(slot->chip()) : nullptr;
  }

 private:
  host::testing::TempDir dir_;
};

TEST_F(TutorialInputTest, TheFirstPairLevelsTutorialAnswersTheLineThePointerAndTheDrag) {
  grelm::PlayOptions options;
  options.level = 4;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_TRUE(app.PlayOpening().reachedWait);
  auto* rule = dynamic_cast<MatchPairEvolveRule*>(SessionInfo::current()->rule.get());
  ASSERT_NE(rule, nullptr);

  // The guide speaks; a tap on the bubble hurries the line, the next
  // closes it, and the guide steps aside for the board.
  ASSERT_TRUE(StepUntil([] { return LineUp(false) != nullptr; })) << "no line within a minute";
  EXPECT_TRUE(Dialogue::IsShowing());
  Stroke({BoxOf(*LineUp(false))});
  ASSERT_TRUE(StepUntil([] { return LineUp(true) != nullptr; }));
  Stroke({BoxOf(*LineUp(true))});

  // The hand points at the two chips of one pair, and the input limit lets
  // exactly their slots through.
  // (A hand shown on the input limit points at the live interactive list.)
  auto handOut = [] {
    DialogueHelper* hand = DialogueHelper::activeHelper.get();
    return hand != nullptr && hand->onLimits && Slot::interactive && Slot::interactive->size() == 2;
  };
  ASSERT_TRUE(StepUntil(handOut)) << "no pointer after the line";
  const std::vector<int2> pointed = *Slot::interactive;
  EXPECT_EQ(ActionLimitInteractionAdvanced::activeLimitType, ActionLimitInteractionAdvanced::LimitTypes::MatchingPair);
  EvolveChip* first = ChipOn(pointed[0]);
  EvolveChip* second = ChipOn(pointed[1]);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_EQ(first->color(), second->color());
  for (const Character* guide : host::Object::FindObjectsOfType<Character>())
    EXPECT_FALSE(guide->gameObject().activeInHierarchy()) << "the guide stands over the board while it waits";
  // The hand flashes over each chip of the pair in turn: it shows over one
  // of the two at every frame, never on its way across other chips.
  float nearFirst = 1e9f, nearSecond = 1e9f, farthestFromBoth = 0.0f;
  for (int frame = 0; frame < 420; ++frame) {
    grelm::GrelmApp::Step(kFrame);
    DialogueHelper* hand = DialogueHelper::activeHelper.get();
    ASSERT_NE(hand, nullptr);
    const host::Vector3 at = hand->transform().position();
    const float toFirst = (host::Vector2(at.x, at.y) - host::Vector2(first->Place()->Pos.x, first->Place()->Pos.y)).Magnitude();
    const float toSecond = (host::Vector2(at.x, at.y) - host::Vector2(second->Place()->Pos.x, second->Place()->Pos.y)).Magnitude();
    nearFirst = std::min(nearFirst, toFirst);
    nearSecond = std::min(nearSecond, toSecond);
    farthestFromBoth = std::max(farthestFromBoth, std::min(toFirst, toSecond));
  }
  EXPECT_LT(nearFirst, 0.3f);
  EXPECT_LT(nearSecond, 0.3f);
  EXPECT_LT(farthestFromBoth, 0.3f) << "the hand travels between the chips";

  // A chip of another slot takes no touch: a drag from it moves nothing.
  const int pairs = rule->GetTargetCounter();
  EvolveChipPlace* other = nullptr;
  float farthest = 0.0f;
  for (EvolveChipPlace* place : rule->GetPlaces(static_cast<int>(MatchPairEvolveRule::GetPlacesFilters::Chip))) {
    if (place == first->Place() || place == second->Place()) continue;
    const float d = std::min((place->Pos - first->Place()->Pos).Magnitude(), (place->Pos - second->Place()->Pos).Magnitude());
    if (other == nullptr || d > farthest) other = place, farthest = d;
  }
  ASSERT_NE(other, nullptr);
  const host::Vector3 otherWasAt = other->Pos;
  const std::optional<host::Vector3> otherShows = WhereItShows(*rule, *other);
  ASSERT_TRUE(otherShows.has_value());
  Stroke({ScreenOf(*otherShows), ScreenOf(first->Place()->Pos), ScreenOf(first->Place()->Pos)});
  EXPECT_FALSE(rule->IsSelected());
  EXPECT_EQ(other->Pos, otherWasAt);

  // The pair dragged together is joined: a pair fewer, and the guide comes
  // back with the next line.
  // Pressed where the first chip shows, dropped where the second shows
  // (other chips may lie over parts of either).
  const std::optional<host::Vector3> firstShows = WhereItShows(*rule, *first->Place());
  const std::optional<host::Vector3> secondShows = WhereItShows(*rule, *second->Place());
  ASSERT_TRUE(firstShows && secondShows) << "a pointed chip is covered all over";
  const host::Vector2 from = ScreenOf(*firstShows), to = ScreenOf(*secondShows);
  std::vector<host::Vector2> stroke;
  for (int i = 0; i <= 12; ++i) stroke.push_back(from + (to - from) * (std::min(i, 8) / 8.0f));
  Stroke(stroke);
  ASSERT_TRUE(StepUntil([&] { return rule->GetTargetCounter() == pairs - 1; })) << "the drag joined nothing";
  EXPECT_TRUE(StepUntil([] { return LineUp(false) != nullptr; })) << "the tutorial did not go on";
  for (const auto& entry : app.problems()) ADD_FAILURE() << entry.text;
}

}  // namespace
