/*
 * Exercises the small scene components on real game objects, checking what each object shows after
 * a toggle, a direct call or some stepped frames. Components that draw when enabled are driven by
 * switching their object off and on; those that work over time are driven by Steps. Where settings
 * must be in place before the first draw, the object is switched off, configured and then switched
 * on. The flipper tests share one builder for their pictures and image slots.
 */
#include "match3/ui/small_scene_components.h"

#include <set>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "match3/ui/authoring_marks.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class SmallComponentsTest : public UiFixture {};

TEST_F(SmallComponentsTest, RandomObjectShowsExactlyOneChildEachTime) {
  host::GameObject& group = host::GameObject::Create("Bushes");
  std::vector<host::GameObject*> children;
  for (int i = 0; i < 3; ++i) {
    children.push_back(&host::GameObject::Create("Bush"));
    children.back()->transform().SetParent(&group.transform(), false);
    // Only the middle child starts active, so the component has to hide it as well as show another
    // one when the draw falls elsewhere.
    children.back()->SetActive(i == 1);
  }
  group.AddComponent<RandomObject>();
  std::set<host::GameObject*> drawn;
  // The count is taken before the toggle, so round 0 sees the draw made when the component was
  // added and each later round sees a fresh one. With even odds, the chance that one of three
  // children is still missing after 30 draws is about 3 x (2/3)^30 = 0.000016, so the final size
  // check hardly ever fails by bad luck.
  for (int round = 0; round < 30; ++round) {
    int shown = 0;
    for (host::GameObject* child : children)
      if (child->activeSelf()) {
        ++shown;
        drawn.insert(child);
      }
    EXPECT_EQ(shown, 1);
    group.SetActive(false);
    group.SetActive(true);
  }
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(SmallComponentsTest, RandomObjectDestroyingOthersKeepsOnlyTheDrawnOne) {
  host::GameObject& group = host::GameObject::Create("Rocks");
  for (int i = 0; i < 3; ++i) host::GameObject::Create("Rock").transform().SetParent(&group.transform(), false);
  // On an active group the component would draw as soon as it is added, before IsDestroyingOthers
  // is set. The group stays off until the flag is in place.
  group.SetActive(false);
  auto& random = group.AddComponent<RandomObject>();
  random.IsDestroyingOthers = true;
  group.SetActive(true);
  // The children are counted after a frame has run, which gives the destroyed ones time to leave
  // the parent.
  Steps(1);
  EXPECT_EQ(group.transform().childCount(), 1);
  int kept = 0;
  // The test puts nothing into Objects, so the entries come from the component itself. A reference
  // to a destroyed rock tests false and is not counted.
  for (const auto& ref : random.Objects) kept += ref ? 1 : 0;
  EXPECT_EQ(kept, 1);
  // Later draws may land on an emptied entry, which shows nothing and takes
  // the kept one away too.
  for (int round = 0; round < 10; ++round) {
    group.SetActive(false);
    group.SetActive(true);
    Steps(1);
    EXPECT_LE(group.transform().childCount(), 1);
  }
}

class ImageFlipperTest : public SmallComponentsTest {
 protected:
  // Pictures and image slots are filled after AddComponent has returned, so the flipper cannot use
  // them while it is being added. Both tests step at least one frame before they read its state.
  ImageFlipper& MakeFlipper(int pictures) {
    host::GameObject& go = host::GameObject::Create("Slides");
    auto& flipper = go.AddComponent<ImageFlipper>();
    for (int i = 0; i < pictures; ++i) flipper.Images.push_back(host::Sprite::Create(host::Texture2D::White()));
    for (host::Ref<host::ui::Image>* slot : {&flipper.FrontImage, &flipper.BackImage}) {
      host::GameObject& image = host::GameObject::Create("Image");
      image.transform().SetParent(&go.transform(), false);
      *slot = image.AddComponent<host::ui::Image>();
    }
    return flipper;
  }
};

TEST_F(ImageFlipperTest, NeverRepeatsAndShowsTheNextFullySixSecondsOn) {
  ImageFlipper& flipper = MakeFlipper(3);
  Steps(1);
  int shown = flipper.frontIndex();
  for (int flip = 0; flip < 20; ++flip) {
    // The back index is the picture already drawn for the next flip. It is read before the wait so
    // that it can be compared with the front afterwards.
    const int coming = flipper.backIndex();
    EXPECT_NE(coming, shown);
    EXPECT_GE(coming, 0);
    EXPECT_LT(coming, 3);
    // The first flip has already used the frame stepped before the loop, hence its lower bound of
    // 119 instead of 120.
    int frames = 0;
    // The cap of 200 frames ends the wait if the front never changes; the upper bound below then
    // fails instead of the test hanging.
    while (flipper.frontIndex() == shown && frames < 200) {
      Steps(1);
      ++frames;
      // The last second cross-fades.
      if (flipper.frontIndex() == shown && frames > 105) {
        // At 0.05 s a frame the fade covers roughly frames 100 to 120. Checking from 106 on leaves
        // a few frames of slack at its start.
        EXPECT_LT(flipper.FrontImage->color.a, 1.0f);
      }
    }
    // 6 s of 0.05 s frames (the last one may land on either side of 6.0).
    EXPECT_GE(frames, flip == 0 ? 119 : 120);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(flipper.frontIndex(), coming);
    EXPECT_EQ(flipper.FrontImage->color.a, 1.0f);
    EXPECT_EQ(flipper.FrontImage->sprite, flipper.Images[static_cast<size_t>(coming)]);
    shown = coming;
  }
}

// With fewer than two pictures there is nothing to draw from: what there is
// stays on show.
TEST_F(ImageFlipperTest, FewerThanTwoPicturesShowWhatThereIs) {
  ImageFlipper& one = MakeFlipper(1);
  ImageFlipper& none = MakeFlipper(0);
  // 200 frames are 10 s, well past the 6 s after which a flipper with more pictures would have
  // changed.
  Steps(200);
  EXPECT_EQ(one.frontIndex(), 0);
  EXPECT_TRUE(one.FrontImage->enabled());
  EXPECT_EQ(one.FrontImage->sprite, one.Images[0]);
  // Without pictures the front index is -1, and both images are disabled rather than left on
  // without a sprite.
  EXPECT_EQ(none.frontIndex(), -1);
  EXPECT_FALSE(none.FrontImage->enabled());
  EXPECT_FALSE(none.BackImage->enabled());
}

TEST_F(SmallComponentsTest, ScrollBarHidesWhileTheContentFits) {
  host::GameObject& view = host::GameObject::Create("List");
  auto& viewRect = view.AddComponent<host::ui::RectTransform>();
  viewRect.SetSizeDelta({100.0f, 100.0f});
  host::GameObject& content = host::GameObject::Create("Content");
  content.transform().SetParent(&view.transform(), false);
  auto& contentRect = content.AddComponent<host::ui::RectTransform>();
  contentRect.SetSizeDelta({100.0f, 100.0f});
  host::GameObject& barObject = host::GameObject::Create("Bar");
  auto& bar = barObject.AddComponent<host::ui::Scrollbar>();
  auto& scroll = view.AddComponent<host::ui::ScrollRect>();
  scroll.content = contentRect;
  scroll.verticalScrollbar = bar;
  auto& hider = view.AddComponent<AutoScrollBarHider>();
  hider.alsoDisableScrolling = true;
  Steps(2);
  // The size is the visible share of the content: 100 / 100 = 1 here, so the bar goes away, and
  // 100 / 200 = 0.5 after the resize, which brings it back.
  EXPECT_EQ(bar.size(), 1.0f);
  EXPECT_FALSE(barObject.activeSelf());
  EXPECT_FALSE(scroll.vertical);
  contentRect.SetSizeDelta({100.0f, 200.0f});
  Steps(2);
  EXPECT_EQ(bar.size(), 0.5f);
  EXPECT_TRUE(barObject.activeSelf());
  EXPECT_TRUE(scroll.vertical);
  EXPECT_TRUE(hider.scrollbarVertical()->active);
  // The scroll rect was given no horizontal bar, so there is no state to report for one.
  EXPECT_FALSE(hider.scrollbarHorizontal().has_value());
}

TEST_F(SmallComponentsTest, TransformAlterTakesThePhonePlacement) {
  host::GameObject& phone = host::GameObject::Create("PhonePlace");
  phone.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  host::GameObject& desk = host::GameObject::Create("DeskPlace");
  desk.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
  host::GameObject& go = host::GameObject::Create("Logo");
  auto& alter = go.AddComponent<TransformAlter>();
  alter.Mobile = phone;
  alter.Desktop = desk;
  // -1 takes the Mobile placement and 0 the Desktop one. The phone place differs from the defaults
  // in position and the desk place in scale, so each check depends on its own source.
  alter.SetTransform(-1);
  EXPECT_EQ(go.transform().localPosition().y, 2.0f);
  alter.SetTransform(0);
  EXPECT_EQ(go.transform().localScale().x, 3.0f);
}

TEST_F(SmallComponentsTest, RandomTransformSkipsEmptyRanges) {
  host::GameObject& go = host::GameObject::Create("Star");
  go.SetActive(false);
  auto& random = go.AddComponent<RandomTransform>();
  random.scaleX = {2.0f, 3.0f};
  // Equal bounds count as an empty range: the y scale stays at 1 instead of becoming 5. rotationZ
  // is not set here, and the angle stays at 0.
  random.scaleY = {5.0f, 5.0f};
  go.SetActive(true);
  EXPECT_GE(go.transform().localScale().x, 2.0f);
  EXPECT_LE(go.transform().localScale().x, 3.0f);
  EXPECT_EQ(go.transform().localScale().y, 1.0f);
  EXPECT_EQ(go.transform().localEulerAngles().z, 0.0f);
}

TEST_F(SmallComponentsTest, TemplateHiderHidesItsObjectWhenPlayStarts) {
  host::GameObject& guide = host::GameObject::Create("Guide");
  guide.AddComponent<TemplateHiderInEditor>();
  // Adding the component hides nothing yet; that happens in the first frame.
  EXPECT_TRUE(guide.activeSelf());
  Steps(1);
  EXPECT_FALSE(guide.activeSelf());
}

}  // namespace
