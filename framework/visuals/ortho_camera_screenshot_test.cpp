/*
 * Drives OrthoCamera::MakeScreenshot over real frames on a small scene and reads the written PNG
 * files back pixel by pixel. SetUp builds the scene and steps one frame; a test then starts a
 * capture and pumps frames with Finish. ExpectSceneAsBefore closes most tests by comparing
 * parents, active flags, the view and the control flag with their state before the capture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/visuals_fixture.h"
#include "host/core/host.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace Zelvo::Visuals {
namespace {

constexpr host::Color32 kRed(255, 0, 0, 255);
constexpr host::Color32 kBlue(0, 0, 255, 255);
// The background as bytes: 0.2 of 255 is 51, the colour SetUp gives the camera.
constexpr host::Color32 kGrey(51, 51, 51, 255);

// A 200 x 100 screen showing 20 x 10 units (10 pixels to a unit) over a grey
// background. The board's piece is a red unit square at (6, 2); another root
// holds a blue one at (-3, -2); a third root is inactive.
class ScreenshotTest : public testing::VisualsFixture {
 protected:
  void SetUp() override {
    VisualsFixture::SetUp();
    camera = &MakeCamera<OrthoCamera>(200, 100);
    camera->ViewDesignSize = {20.0f, 10.0f};
    camera->ViewCoreSize = {20.0f, 10.0f};
    camera->transform().SetPosition(host::Vector3(0.0f, 0.0f, -10.0f));
    camera->Camera()->SetBackgroundColor(host::Color(0.2f, 0.2f, 0.2f, 1.0f));
    board = &host::GameObject::Create("Board");
    board->transform().SetPosition(host::Vector3(1.0f, 0.0f, 0.0f));
    piece = &Square("Piece", kRed, host::Vector3(6.0f, 2.0f, 0.0f));
    // The board stands at x = 1, so the piece placed at world x = 6 gets local x = 5 here.
    // ExpectSceneAsBefore checks that local value, which a restore mixing up world and local
    // positions would miss.
    piece->transform().SetParent(&board->transform());
    other = &Square("Other", kBlue, host::Vector3(-3.0f, -2.0f, 0.0f));
    off = &host::GameObject::Create("Off");
    off->SetActive(false);
    host::Host::Step(0.01f);
  }
  static host::GameObject& Square(const char* name, host::Color32 colour, const host::Vector3& at) {
    auto texture = std::make_shared<host::Texture2D>(10, 10);
    texture->Fill(colour);
    host::GameObject& object = host::GameObject::Create(name);
    object.transform().SetPosition(at);
    // 10 texture pixels at 10 pixels to a unit make a sprite one unit wide and high.
    object.AddComponent<host::SpriteRenderer>().SetSprite(host::Sprite::Create(texture, 10.0f));
    object.AddComponent<PureSprite>();
    return object;
  }
  // Frames until the camera's captures have given the scene back.
  void Finish() {
    // The limit of 10 frames turns a capture that never ends into a failed expectation instead of
    // a hanging test.
    for (int i = 0; i < 10 && camera->IsMakingScreenshot(); ++i) host::Host::Step(0.01f);
    EXPECT_FALSE(camera->IsMakingScreenshot());
  }
  void ExpectSceneAsBefore() {
    EXPECT_EQ(piece->transform().parent(), &board->transform());
    EXPECT_EQ(piece->transform().localPosition(), host::Vector3(5.0f, 2.0f, 0.0f));
    EXPECT_TRUE(board->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(camera->GetViewRectOfFullScreen(), view);
    EXPECT_FALSE(camera->xNoControl);
  }
  std::filesystem::path File(const char* name) const { return dir.Path() / name; }

  host::testing::TempDir dir;
  OrthoCamera* camera = nullptr;
  host::GameObject* board = nullptr;
  host::GameObject* piece = nullptr;
  host::GameObject* other = nullptr;
  host::GameObject* off = nullptr;
  // The view before a capture. A test that ends with ExpectSceneAsBefore has to fill this first,
  // as SetUp does not.
  host::Rect view;
};

TEST_F(ScreenshotTest, WithoutAnExclusiveObjectTheWholeViewIsCaptured) {
  view = camera->GetViewRectOfFullScreen();
  // A framing asked for without an object to show is ignored.
  camera->MakeScreenshot(File("all.png").string(), true, nullptr, true, 1, host::Rect(0, 0, 1, 1));
  EXPECT_TRUE(other->activeSelf());
  Finish();
  auto image = host::Texture2D::LoadFromFile(File("all.png"));
  ASSERT_TRUE(image);
  // The camera's pixels, not the screen less a title bar.
  EXPECT_EQ(image->width(), 200);
  EXPECT_EQ(image->height(), 100);
  // At 10 pixels to a unit from the centre (100, 50), the red square at (6, 2) lands on (160, 70)
  // and the blue one at (-3, -2) on (70, 30).
  EXPECT_EQ(image->GetPixel32(100 + 60, 50 + 20), kRed);
  EXPECT_EQ(image->GetPixel32(100 - 30, 50 - 20), kBlue);
  EXPECT_EQ(image->GetPixel32(5, 5), kGrey);
  ExpectSceneAsBefore();
}

TEST_F(ScreenshotTest, AnExclusiveObjectIsFramedAloneWithTheCameraOffTheOrigin) {
  // With the view at (5, 1), the piece is neither at the view's centre nor at the world's origin,
  // so a framing that forgets the camera's own position misses it.
  camera->SetViewPosition(host::Vector2(5.0f, 1.0f));
  view = camera->GetViewRectOfFullScreen();
  host::testing::LogCapture log;
  camera->MakeScreenshot(File("piece.png").string(), true, piece, true, 1, host::Rect());
  // No frame has run yet: the call itself detaches the piece, hides the other root and blocks
  // control.
  EXPECT_EQ(piece->transform().parent(), nullptr);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_TRUE(camera->xNoControl);
  Finish();
  EXPECT_TRUE(log.Contains("Screen shot:6,2 - 1,1 : " + File("piece.png").string()));
  auto image = host::Texture2D::LoadFromFile(File("piece.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), 200);
  ASSERT_EQ(image->height(), 100);
  // One unit high fills the height: the piece spans x 50..150, the rest is background.
  EXPECT_EQ(image->GetPixel32(100, 50), kRed);
  // The samples lie two or three pixels either side of the edges at x 50 and 150, so a small error
  // in shift or scale gives one of them the wrong colour.
  EXPECT_EQ(image->GetPixel32(52, 2), kRed);
  EXPECT_EQ(image->GetPixel32(147, 97), kRed);
  EXPECT_EQ(image->GetPixel32(47, 50), kGrey);
  EXPECT_EQ(image->GetPixel32(152, 50), kGrey);
  ExpectSceneAsBefore();
}

TEST_F(ScreenshotTest, TwoCapturesInARowAreBothRight) {
  view = camera->GetViewRectOfFullScreen();
  camera->MakeScreenshot(File("one.png").string(), true, piece, true, 1, host::Rect());
  // Asked for before a frame has run for the first capture, when the piece is already detached.
  // The scene must still return to its state before the first call, not to the one this call
  // finds.
  camera->MakeScreenshot(File("two.png").string(), false, piece, true, 1, host::Rect());
  Finish();
  for (const char* name : {"one.png", "two.png"}) {
    SCOPED_TRACE(name);
    auto image = host::Texture2D::LoadFromFile(File(name));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel32(100, 50), kRed);
    EXPECT_EQ(image->GetPixel32(47, 50), kGrey);
  }
  ExpectSceneAsBefore();
}

TEST_F(ScreenshotTest, ACaptureEndedEarlyOrFailingGivesTheSceneBack) {
  view = camera->GetViewRectOfFullScreen();
  // Stopped while it waits for the end of its first frame.
  camera->MakeScreenshot(File("stopped.png").string(), true, piece, true, 1, host::Rect());
  EXPECT_FALSE(other->activeSelf());
  // Stopping the routines has to restore the scene at once, as no frame runs between this and the
  // checks.
  camera->StopAllRoutines();
  EXPECT_FALSE(std::filesystem::exists(File("stopped.png")));
  ExpectSceneAsBefore();
  EXPECT_FALSE(camera->IsMakingScreenshot());

  // A file that cannot be written.
  host::testing::LogCapture log;
  // The capture does not create the missing directory; it logs the failure and still restores.
  camera->MakeScreenshot((dir.Path() / "missing" / "x.png").string(), true, piece, false, 1, host::Rect());
  Finish();
  EXPECT_TRUE(log.Contains("OrthoCamera: MakeScreenshot: the screenshot could not be written to"));
  ExpectSceneAsBefore();

  // The shown object destroyed during the capture is skipped by the restore.
  host::Ref<host::GameObject> gone(piece);
  camera->MakeScreenshot(File("gone.png").string(), true, piece, false, 1, host::Rect());
  host::Object::DestroyImmediate(piece);
  Finish();
  EXPECT_FALSE(gone);
  // ExpectSceneAsBefore would read the destroyed piece, so only what outlives it is checked.
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(camera->GetViewRectOfFullScreen(), view);
}

TEST_F(ScreenshotTest, SuperSizeMultipliesTheScreenAndAnEmptyPathStartsNothing) {
  camera->MakeScreenshot("", true, piece, true, 1, host::Rect());
  EXPECT_FALSE(camera->IsMakingScreenshot());
  EXPECT_TRUE(other->activeSelf());
  camera->MakeScreenshot(File("big.png").string(), true, nullptr, false, 2, host::Rect());
  Finish();
  auto image = host::Texture2D::LoadFromFile(File("big.png"));
  ASSERT_TRUE(image);
  // Super size 2 doubles each side of the 200 x 100 screen, giving 400 x 200.
  EXPECT_EQ(image->width(), 400);
  EXPECT_EQ(image->height(), 200);
}

}  // namespace
}  // namespace Zelvo::Visuals
