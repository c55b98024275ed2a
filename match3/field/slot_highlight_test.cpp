/*
 * Tests the cell overlay's life from showing to hiding, then the tags that mark slot kinds. The
 * overlay tests build an object with a slot mesh and an animator, start Show as a routine and step
 * frames of fixed length, reading the last clip, the shown flag and the vertex count. They end the
 * automatic wait in different ways: a move, a change of input limit, or the level going away. The
 * tag test needs no field and checks colours, conditions and sorting.
 */
#include "match3/field/slot_highlight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "match3/field/field_test_kinds.h"
#include "match3/field/slot_tag_renderer_attribute.h"
#include "match3/session/level_design.h"

using namespace field_test;
using Kestav::GameCore::int2;

namespace {

class SlotHighlightTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    auto design = std::make_unique<LevelDesign>();
    // Leaves moves to spend, so that BurnMove can succeed in the tests.
    design->movesCount = 20;
    SessionInfo::current()->SetDesign(std::move(design));
  }

  // The overlay with its animator: "Show" lasts two frames; "Hide" is in
  // the table but not in the animation, so its wait ends at once.
  SlotHighlight& MakeHighlight() {
    host::GameObject& object = host::GameObject::Create("Highlight");
    object.AddComponent<host::MeshFilter>();
    object.AddComponent<host::MeshRenderer>();
    // The slot renderer has to be on the object before the overlay starts, because Initialize
    // looks it up there.
    object.AddComponent<SlotRenderer>();
    animator = &GiveClips(object, {"Show", "Hide"}, 2 * kFrame);
    object.GetComponent<host::Animation>()->RemoveClip("Hide");
    SlotHighlight& highlight = object.AddComponent<SlotHighlight>();
    Kestav::GameCore::ILiveContent::Add(highlight);
    return highlight;
  }
  static int Vertices(SlotHighlight& h) { return h.renderer->meshHolder()->mesh()->vertexCount(); }
  static constexpr float kFrame = 0.02f;
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }
  // The clip the overlay played last ("" before any).
  std::string Played() const { return animator->current_clip; }
  static std::shared_ptr<std::vector<int2>> Cells() {
    return std::make_shared<std::vector<int2>>(std::vector<int2>{int2(2, 3), int2(3, 3)});
  }

  ContentAnimator* animator = nullptr;
};

TEST_F(SlotHighlightTest, HidesInTheFirstFrameAfterAMove) {
  SlotHighlight& h = MakeHighlight();
  EXPECT_FALSE(h.IsShown());
  EXPECT_EQ(h.GetAnimationNames(), (std::vector<std::string>{"Show", "Hide"}));
  (void)h.StartRoutine(h.Show(Cells()));
  EXPECT_TRUE(h.IsShown());  // before the clip ends
  // The two cells lie side by side and share an edge, which gives 6 corner points; two separate
  // squares would have 8.
  EXPECT_EQ(Vertices(h), 6);
  // Far longer than the two-frame clip, so the overlay is seen to stay until a move is made.
  Frames(10);
  EXPECT_TRUE(h.IsShown());
  EXPECT_EQ(Played(), "Show");
  ASSERT_TRUE(SessionInfo::current()->BurnMove());
  // One frame is enough to notice the move and finish hiding, since the wait for "Hide" ends at
  // once.
  Frames(1);
  EXPECT_EQ(Played(), "Hide");
  EXPECT_FALSE(h.IsShown());
  EXPECT_EQ(Vertices(h), 0);
}

TEST_F(SlotHighlightTest, WithoutAutohideItStaysUntilHidden) {
  SlotHighlight& h = MakeHighlight();
  // Show reads the flag after its clip, so it has to be set before that clip ends.
  h.autohide = false;
  (void)h.StartRoutine(h.Show(Cells()));
  Frames(3);
  ASSERT_TRUE(SessionInfo::current()->BurnMove());
  // No automatic hiding was started, so the spent move has no effect.
  Frames(5);
  EXPECT_TRUE(h.IsShown());
  (void)h.StartRoutine(h.Hide(false));
  Frames(2);
  EXPECT_FALSE(h.IsShown());
  EXPECT_EQ(Played(), "Hide");
}

TEST_F(SlotHighlightTest, WithoutALevelItFollowsTheInputLimit) {
  SessionInfo::SetCurrent(nullptr);
  {
    // No level, no limit: hiding starts right after the "Show" clip.
    SlotHighlight& h = MakeHighlight();
    (void)h.StartRoutine(h.Show(Cells()));
    Frames(2);
    EXPECT_EQ(Played(), "Hide");
    Frames(1);
    EXPECT_FALSE(h.IsShown());
  }
  // The limit is active before Show, so this time the wait has something to hold on to and does
  // not end at once.
  ActionLimitInteractionAdvanced::activeLimitType = ActionLimitInteractionAdvanced::LimitTypes::Coin;
  SlotHighlight& h = MakeHighlight();
  (void)h.StartRoutine(h.Show(Cells()));
  Frames(6);
  EXPECT_TRUE(h.IsShown());
  // Taking the limit away is the change that ends the wait.
  ActionLimitInteractionAdvanced::activeLimitType = ActionLimitInteractionAdvanced::LimitTypes::NoActive;
  Frames(2);
  EXPECT_FALSE(h.IsShown());
}

TEST_F(SlotHighlightTest, ALevelThatGoesAwayEndsTheWait) {
  SlotHighlight& h = MakeHighlight();
  (void)h.StartRoutine(h.Show(Cells()));
  Frames(4);
  // The overlay was waiting on this level's moves, and the wait must end instead of going on for
  // ever.
  SessionInfo::SetCurrent(nullptr);
  Frames(2);
  EXPECT_FALSE(h.IsShown());
}

TEST_F(SlotHighlightTest, HideAndKillOnAHiddenOverlayOnlyKills) {
  SlotHighlight& h = MakeHighlight();
  // These references turn empty when their objects are destroyed, so they can still be asked after
  // the kill, unlike the plain reference.
  host::Ref<SlotHighlight> ref(&h);
  host::Ref<ContentAnimator> shows(animator);
  // The overlay starts out hidden, so Hide skips the clip and the mesh and goes straight to the
  // kill.
  h.HideAndKill();
  EXPECT_EQ(shows->current_clip, "");  // nothing played; the object goes at the frame's end
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(shows);
}

// Three kinds for the tag test: one without a visibility function, one with the expected
// signature, and one whose function returns int.
struct PlainKind {};
struct GeneratorKind {
  static bool IsTagVisible(const SlotSettings& slot) { return slot.position.x > 0; }
};
struct WrongKind {
  static int IsTagVisible(const SlotSettings&) { return 1; }
};

TEST(SlotTagRendererAttributeTest, ColoursConditionsAndPriorityOrder) {
  const SlotTagRendererAttribute tag(U'G', ConsoleColor::DarkYellow, ConsoleColor::Yellow, 5);
  EXPECT_EQ(tag.GetSymbol(), U'G');
  EXPECT_EQ(tag.GetSymbolColor(), (host::Color{0.5f, 0.46f, 0.008f, 1.0f}));
  EXPECT_EQ(tag.GetBackgroundColor(), host::Color::Yellow());
  EXPECT_EQ(SlotTagRendererAttribute::GetColor(ConsoleColor::DarkGray), (host::Color{0.25f, 0.25f, 0.25f, 1.0f}));
  // A value outside the known colours gives a clear colour.
  EXPECT_EQ(SlotTagRendererAttribute::GetColor(static_cast<ConsoleColor>(16)), host::Color::Clear());

  // Attached with priorities 0, 100 and 50; Extract has to return them from the highest down,
  // whatever the order of attaching.
  SlotTagRendererAttribute::Attach<PlainKind>("PlainKind", {U'P', ConsoleColor::White, ConsoleColor::Black, 0});
  SlotTagRendererAttribute::Attach<GeneratorKind>("GeneratorKind", {U'G', ConsoleColor::Red, ConsoleColor::Black, 100});
  SlotTagRendererAttribute::Attach<WrongKind>("WrongKind", {U'W', ConsoleColor::Red, ConsoleColor::Black, 50});
  const std::vector<SlotTaggedKind> kinds = SlotTagRendererAttribute::Extract();
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].kind, "GeneratorKind");
  EXPECT_EQ(kinds[1].kind, "WrongKind");
  EXPECT_EQ(kinds[2].kind, "PlainKind");
  EXPECT_TRUE(kinds[0].attribute.Condition(SlotSettings(1, 0)));
  EXPECT_FALSE(kinds[0].attribute.Condition(SlotSettings(0, 0)));
  // The function returns 1, yet with the wrong return type it does not count as a condition, and
  // the tag stays off.
  EXPECT_FALSE(kinds[1].attribute.Condition(SlotSettings(1, 0)));  // not returning bool
  EXPECT_FALSE(kinds[2].attribute.Condition(SlotSettings(1, 0)));
}

}  // namespace
