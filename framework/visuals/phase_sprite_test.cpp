/*
 * Checks how a phase value selects, fades and keeps renderers, using a sprite with four plain
 * phases. Make builds the phase list and the sprite and loads it, and Shown turns the active
 * renderers and their fades into a string to compare. Three tests use that setup, setting phases
 * by hand or letting Update move them, while the last calls LoadPhase on an object that has no
 * list.
 */
#include "framework/visuals/phase_sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/visuals/visuals_fixture.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class PhaseSpriteTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    testing::RegisterCloneTypes();
    host::Application::SetIsPlaying(true);
  }

  // A phase sprite "Tree" over four phases "Leaf0" .. "Leaf3".
  PhaseSprite& Make(bool terminalsNotBlended, float speed = 0.0f) {
    host::GameObject& list = host::GameObject::Create("Phases");
    PhaseSpritePhases& phases = list.AddComponent<PhaseSpritePhases>();
    for (int i = 0; i < 4; ++i) {
      host::GameObject& leaf = host::GameObject::Create("Leaf" + std::to_string(i));
      leaf.transform().SetParent(&list.transform());
      leaf.AddComponent<PureSprite>();
      phases.PhaseObjects.emplace_back(&leaf);
    }
    host::GameObject& tree = host::GameObject::Create("Tree");
    PhaseSprite& sprite = tree.AddComponent<PhaseSprite>();
    // The fields are filled in before LoadComponent, because loading reads the list and makes the
    // first refresh.
    sprite.PhasesObject = host::Ref<host::GameObject>(&list);
    sprite.PhaseTerminalsAreNotBlended = terminalsNotBlended;
    sprite.PhaseSpeed = speed;
    // A fades out and B fades in over the same range, 0.25 to 0.75, so both are at one half when
    // the fraction is 0.5.
    sprite.PhaseAFade1 = sprite.PhaseBFade0 = 0.25f;
    sprite.PhaseAFade0 = sprite.PhaseBFade1 = 0.75f;
    sprite.LoadComponent();
    return sprite;
  }
  // The phases shown, each with its fade.
  static std::string Shown(const PhaseSprite& sprite) {
    std::string out;
    for (int i = 0; i < sprite.PhaseNumber(); ++i) {
      PhaseRenderer* r = sprite.RendererOf(i);
      // A phase that is loaded but fully faded is inactive and so left out of the string.
      if (r == nullptr || !r->gameObject().activeSelf()) continue;
      out += std::to_string(i) + "@" + std::to_string(r->tcAnySprite->LocalTransparency()).substr(0, 4) + " ";
    }
    return out;
  }
};

TEST_F(PhaseSpriteTest, ThePhaseValuePicksAndCrossFadesItsPhases) {
  PhaseSprite& sprite = Make(true);
  EXPECT_EQ(sprite.PhaseMax(), 4.0f);
  // Terminals are not blended here, so indices start one higher: 0.5 shows 1 and 2, and 3.2 would
  // be 4 but is cut to 3. At 0.1 phase 2 is loaded as B but below its fade range, so only 1 shows.
  // -2 is clamped to 0.
  const struct {
    float phase;
    const char* shown;
  } cases[] = {{0.5f, "1@0.50 2@0.50 "}, {0.0f, "0@1.00 "}, {3.2f, "3@1.00 "}, {0.1f, "1@1.00 "}, {-2.0f, "0@1.00 "}};
  for (const auto& c : cases) {
    sprite.SetPhase(c.phase);
    EXPECT_EQ(Shown(sprite), c.shown) << c.phase;
  }
  sprite.SetPhase(99.0f);
  EXPECT_EQ(sprite.Phase(), 4.0f);
  // Phase 0 is not shown at this point, yet its clone still exists, as clones are only switched
  // off.
  ASSERT_NE(sprite.RendererOf(0), nullptr);
  EXPECT_EQ(sprite.RendererOf(0)->gameObject().name(), "Leaf0 (of Tree)");
  EXPECT_EQ(sprite.RendererOf(0)->transform().parent(), &sprite.transform());
}

TEST_F(PhaseSpriteTest, AMovingPhaseKeepsTheRendererThatTurnsFromBIntoA) {
  // With blended terminals the whole part is A's index directly: 1.5 loads 1 and 2.
  PhaseSprite& sprite = Make(false);
  sprite.SetPhase(1.5f);
  EXPECT_EQ(sprite.LoadedPhaseAIndex(), 1);
  EXPECT_EQ(sprite.LoadedPhaseBIndex(), 2);
  PhaseRenderer* two = sprite.RendererOf(2);
  sprite.SetPhase(2.5f);
  EXPECT_EQ(sprite.LoadedPhaseAIndex(), 2);
  EXPECT_EQ(sprite.LoadedPhaseBIndex(), 3);
  EXPECT_EQ(sprite.RendererOf(2), two);
  EXPECT_FALSE(sprite.RendererOf(1)->gameObject().activeSelf());
}

TEST_F(PhaseSpriteTest, TheAutomaticPhaseTurnsAtItsEnds) {
  // Raised so that a smaller limit on the frame time cannot shorten the 0.1 s steps.
  host::Time::SetMaximumDeltaTime(1.0f);
  PhaseSprite& sprite = Make(true, 1.0f);
  float highest = 0.0f;
  bool backAtZero = false;
  // At speed 1 this covers 8 s, while the way up to 3.4 and back takes about 6.8 s, so the run
  // ends on the second rise.
  for (int i = 0; i < 80; ++i) {
    host::Host::Step(0.1f);
    highest = std::max(highest, sprite.Phase());
    // The exact comparison works because the turn sets the phase to 0 itself. Requiring a high
    // point above 3 keeps the starting value from counting.
    if (highest > 3.0f && sprite.Phase() == 0.0f) backAtZero = true;
  }
  EXPECT_FLOAT_EQ(highest, 3.4f);
  EXPECT_TRUE(backAtZero);
  EXPECT_GT(sprite.PhaseSpeed, 0.0f);  // turned at 3.4, then again at 0
}

TEST_F(PhaseSpriteTest, APhasesObjectWithoutAListIsAnError) {
  host::Application::SetIsPlaying(false);
  host::GameObject& tree = host::GameObject::Create("Tree");
  PhaseSprite& sprite = tree.AddComponent<PhaseSprite>();
  sprite.PhasesObject = host::Ref<host::GameObject>(&host::GameObject::Create("Empty"));
  try {
    sprite.LoadPhase();
    // Without this, a call that does not throw would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "There is no phases defined for this phase sprite!");
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
