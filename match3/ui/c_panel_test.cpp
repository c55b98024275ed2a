/*
 * Checks that a panel's visibility, its final pose and the shared animation count agree after each
 * way a clip can start, finish or be cut short. The tests call the panel's public methods, step
 * frames through the fixture where a routine has to advance, and then read the object's active
 * flag, its scale and CPanel::uiAnimation.
 */
#include "match3/ui/c_panel.h"

#include "match3/ui/ui_test_fixture.h"

namespace {

class CPanelTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    root = &host::GameObject::Create("UI");
  }
  host::GameObject* root = nullptr;
};

TEST_F(CPanelTest, ClipRoutineCountsAndHideEndsInactive) {
  CPanel& panel = AddPanel(*root, "A", true);
  panel.SetVisible(false, false);
  EXPECT_EQ(panel.currentClip, "Hide");
  EXPECT_TRUE(panel.isPlaying());
  EXPECT_EQ(CPanel::uiAnimation, 1);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  // The extra frames leave room for rounding and for the routine's last resume: it yields after
  // each sample, so it notices the end only one frame later.
  Steps(static_cast<int>(kClipLength / kFrame) + 2);
  EXPECT_FALSE(panel.isPlaying());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
}

TEST_F(CPanelTest, ImmediateChangeTakesTheFinalPoseInTheSameFrame) {
  CPanel& panel = AddPanel(*root, "A", true, false);
  panel.SetVisible(true, true);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  panel.SetVisible(false, true);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
}

TEST_F(CPanelTest, PanelsWithoutClipsChangeAtOnce) {
  CPanel& panel = AddPanel(*root, "A", false, false);
  panel.SetVisible(true, false);
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  panel.SetVisible(false, false);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  // SetVisible clears the name before it looks for a clip, so a panel without clips reports none.
  EXPECT_EQ(panel.currentClip, "");
}

TEST_F(CPanelTest, ACutShortClipReleasesTheCount) {
  struct Case {
    const char* what;
    void (*cut)(CPanel&);
  };
  const Case cases[] = {
      {"object deactivated", [](CPanel& p) { p.gameObject().SetActive(false); }},
      {"object destroyed", [](CPanel& p) { host::Object::DestroyImmediate(&p.gameObject()); }},
      {"panel destroyed", [](CPanel& p) { host::Object::DestroyImmediate(&p); }},
      {"parent deactivated", [](CPanel& p) { p.transform().parent()->gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root->SetActive(true);
    CPanel& panel = AddPanel(*root, "A", true, false);
    panel.SetVisible(true, false);
    Steps(2);
    ASSERT_EQ(CPanel::uiAnimation, 1);
    c.cut(panel);
    // Checked before any further step: the count must fall as the routine is dropped, through
    // PlayingGuard's destructor, not on a later frame.
    EXPECT_EQ(CPanel::uiAnimation, 0);
    Steps(1);
  }
}

TEST_F(CPanelTest, PlayRunsBesideARunningClipAndPlayClipWaits) {
  CPanel& panel = AddPanel(*root, "A", true);
  panel.PlayClip("Show");
  panel.PlayClip("Show");  // one runs: refused
  EXPECT_EQ(CPanel::uiAnimation, 1);
  panel.Play("Show");  // at once, beside the first
  // SetPlaying ignores a value already set, so two routines on one panel still add only 1 to the
  // count.
  EXPECT_EQ(CPanel::uiAnimation, 1);
  Steps(static_cast<int>(kClipLength / kFrame) + 3);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST_F(CPanelTest, HidingUnderAnInactiveRootStillEndsInactive) {
  CPanel& panel = AddPanel(*root, "A", true);
  root->SetActive(false);
  panel.SetVisible(false, false);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

TEST_F(CPanelTest, AMissingClipEndsTheRoutineAtOnce) {
  CPanel& panel = AddPanel(*root, "A", true);
  // The player has no such clip, so the routine skips its loop and finishes inside SetVisible. The
  // object still goes inactive, because the clip name is compared with hide whether or not it
  // played.
  panel.hide = "Vanish";
  panel.SetVisible(false, false);
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
