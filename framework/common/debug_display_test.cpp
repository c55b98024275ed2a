/*
 * Runs GUI passes on a DebugDisplay and reads back the recorded labels to check their text, place,
 * size and colour, and when they appear at all. Screen sizes are chosen so that the usable height,
 * 80 less than the full one here, gives known bands.
 */
#include "framework/common/debug_display.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/render/debug_text.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

class DebugDisplayTest : public host::testing::HostFixture {
 protected:
  // Hands the title's reset registration to the fixture, since Text is static and outlives a
  // single test.
  DebugDisplayTest() : HostFixture(RegisterGameTestResets) {}
};

TEST_F(DebugDisplayTest, DrawsTheClassTextInTheTopRightBandOfTheUsableScreen) {
  host::Screen::SetSize(1080, 1920);  // usable height 1840: a 92-unit band
  host::GameObject::Create("Debug").AddComponent<DebugDisplay>();
  DebugDisplay::Text = "level 12";
  host::DebugText::RunGuiPass();

  ASSERT_EQ(host::DebugText::Recorded().size(), 1u);
  const host::DebugText::Label& label = host::DebugText::Recorded()[0];
  EXPECT_EQ(label.text, "level 12");
  EXPECT_EQ(label.rect.x, 0.0f);
  EXPECT_EQ(label.rect.y, 0.0f);
  EXPECT_EQ(label.rect.width, 1080.0f);
  EXPECT_EQ(label.rect.height, 92.0f);
  EXPECT_EQ(label.fontSize, 92);
  EXPECT_EQ(label.alignment, host::TextAnchor::UpperRight);
  EXPECT_FLOAT_EQ(label.color.r, 0.85f);
  EXPECT_FLOAT_EQ(label.color.g, 0.0f);
  EXPECT_FLOAT_EQ(label.color.b, 0.3f);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

TEST_F(DebugDisplayTest, BandHeightUsesIntegerDivision) {
  host::Screen::SetSize(800, 699);  // usable 619: 30 (not 30.95)
  host::GameObject::Create("Debug").AddComponent<DebugDisplay>();
  host::DebugText::RunGuiPass();
  ASSERT_EQ(host::DebugText::Recorded().size(), 1u);
  EXPECT_EQ(host::DebugText::Recorded()[0].rect.height, 30.0f);
  EXPECT_EQ(host::DebugText::Recorded()[0].fontSize, 30);
}

// Drawn only while enabled on an active object, and a deleted component
// leaves no pass behind (ASan sees a pass calling into a dead one).
TEST_F(DebugDisplayTest, DrawsOnlyWhileEnabledAndActive) {
  host::GameObject& object = host::GameObject::Create("Debug");
  DebugDisplay& display = object.AddComponent<DebugDisplay>();
  // Runs one pass and counts its labels. Recorded holds the latest pass only, so the counts do not
  // add up from call to call.
  auto labels = [] {
    host::DebugText::RunGuiPass();
    return host::DebugText::Recorded().size();
  };
  EXPECT_EQ(labels(), 1u);
  display.SetEnabled(false);
  EXPECT_EQ(labels(), 0u);
  display.SetEnabled(true);
  object.SetActive(false);
  EXPECT_EQ(labels(), 0u);
  object.SetActive(true);
  EXPECT_EQ(labels(), 1u);

  // OnDisable does not run here, so the pass has to be dropped when the component is deleted. The
  // references object and display are dead from this point on.
  host::Host::ResetForTests();  // deletes without hooks
  EXPECT_EQ(labels(), 0u);
}

}  // namespace
}  // namespace Zelvo::Common
