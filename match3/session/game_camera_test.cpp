#include "match3/session/game_camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/area.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/texture.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"
#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"
#include "match3/field/field_area.h"
#include "match3/field/grouped_field_root.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "title/test_resets.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace {

using Kestav::GameCore::area;
using Kestav::GameCore::int2;
using host::Vector3;

constexpr float kS = 0.7f;  // the slot offset without a Project
constexpr int kHeightReserve = 80;  // the globals take this off the screen height, not off the image

class GameCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    host::Screen::SetSize(1080, 1920 + kHeightReserve);
    FieldArea::screen_size = host::Vector2(1080.0f, 1920.0f);
    FieldArea::size = host::Vector2(1080.0f, 1200.0f);
    FieldArea::position = host::Vector2(0.0f, 0.0f);
    StartSession(area(int2(0, 0), int2(8, 8)));
    host::GameObject& object = host::GameObject::Create("BoardCamera");
    object.transform().SetPosition(Vector3(1.0f, 2.0f, -10.0f));
    camera = &object.AddComponent<host::Camera>();
    camera->SetOrthographicSize(6.0f);
    board = &object.AddComponent<GameCamera>();
  }
  void TearDown() override { Reset(); }

  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }

  static void StartSession(const area& active) {
    auto session = std::make_unique<SessionInfo>();
    session->activeArea = active;
    SessionInfo::SetCurrent(std::move(session));
  }

  static void MakeFieldArea() { host::GameObject::Create("FieldArea").AddComponent<FieldArea>(); }

  Vector3 Position() const { return board->transform().position(); }

  host::Camera* camera = nullptr;
  GameCamera* board = nullptr;
};

TEST_F(GameCameraTest, CreationKeepsTheScenePlaceAndPublishesTheInstance) {
  EXPECT_EQ(GameCamera::main(), board);
  EXPECT_EQ(GameCamera::camera(), camera);
  EXPECT_EQ(board->originalPosition, Vector3(1.0f, 2.0f, -10.0f));
  EXPECT_FLOAT_EQ(board->originalSize, 6.0f);
}

TEST_F(GameCameraTest, ActiveAreaIsWidenedToThePlatformMinimumAndCentred) {
  struct Case {
    area active;
    int2 minimum;
    bool pairEvolve;
    area expected;
  };
  const Case cases[] = {
      {area(int2(0, 0), int2(5, 9)), int2(0, 0), false, area(int2(0, 0), int2(5, 9))},
      {area(int2(0, 0), int2(5, 9)), int2(-1, -3), false, area(int2(0, 0), int2(5, 9))},
      // Three extra columns: one on the left, two (the odd one) on the right.
      {area(int2(0, 0), int2(5, 9)), int2(8, 0), false, area(int2(-1, 0), int2(8, 9))},
      {area(int2(2, 3), int2(4, 9)), int2(8, 0), false, area(int2(0, 3), int2(8, 9))},
      // A minimum below the field's size leaves that axis as it is.
      {area(int2(0, 0), int2(5, 9)), int2(4, 12), false, area(int2(0, -1), int2(5, 12))},
      {area(int2(0, 0), int2(5, 9)), int2(8, 12), true, area(int2(0, 0), int2(5, 9))},
  };
  // The title's service with its platform profile; it never wakes here.
  host::GameObject& serviceObject = host::GameObject::Create("Service");
  serviceObject.SetActive(false);
  Qv::ZQKService& service = serviceObject.AddComponent<Qv::ZQKService>();
  Qv::ZQKServicePlatform& platform = serviceObject.AddComponent<Qv::ZQKServicePlatform>();
  service.currentPlatform = host::Ref<Qv::ZQKServicePlatform>(&platform);
  LevelRule& swap = host::GameObject::Create("Swap").AddComponent<LevelRule>();
  LevelRule& pair = host::GameObject::Create("Pair").AddComponent<MatchPairEvolveRule>();
  for (const Case& c : cases) {
    StartSession(c.active);
    SessionInfo::current()->rule = host::Ref<LevelRule>(c.pairEvolve ? &pair : &swap);
    platform.FieldAreaMin = c.minimum;
    const area got = GameCamera::GetActiveArea();
    EXPECT_EQ(got, c.expected) << c.active.ToString() << " min " << c.minimum.ToString() << " -> " << got.ToString();
  }
  // Leaves the session's own area alone.
  EXPECT_EQ(SessionInfo::current()->activeArea, area(int2(0, 0), int2(5, 9)));
  // Without a profile chosen there is no minimum.
  service.currentPlatform = {};
  StartSession(area(int2(0, 0), int2(5, 9)));
  EXPECT_EQ(GameCamera::GetActiveArea(), area(int2(0, 0), int2(5, 9)));
}

TEST_F(GameCameraTest, TargetSizeTakesTheLargerOfTheWidthAndHeightTerms) {
  struct Case {
    int width, height;  // the image the camera draws, in pixels
    bool intoTexture;   // drawn into a texture of that size, the screen left as it is
    float expected;
  };
  // 8 x 8 cells, field area 1080 x 1200 of a 1080 x 1920 region. The width
  // term holds the image's own height over its width: the band the globals
  // keep off the screen height is part of the image.
  const float byHeight = kS * 8.0f * (1920.0f / 1200.0f) * 0.5f;
  const Case cases[] = {
      {1080, 2000, false, kS * 8.0f * 1.0f * 0.5f * 2000.0f / 1080.0f},  // narrow: the width decides
      {2400, 1160, false, byHeight},                                     // wide: the height decides
      {540, 1920, true, kS * 8.0f * 1.0f * 0.5f * 1920.0f / 540.0f},     // the texture's shape, not the screen's
      {1920, 1920, true, byHeight},
  };
  for (const Case& c : cases) {
    host::Screen::SetSize(c.intoTexture ? 1080 : c.width, c.intoTexture ? 2000 : c.height);
    camera->SetTargetTexture(c.intoTexture ? std::make_shared<host::RenderTexture>(c.width, c.height) : nullptr);
    EXPECT_FLOAT_EQ(board->GetTargetSize(), c.expected) << c.width << "x" << c.height;
  }
}

TEST_F(GameCameraTest, SetTargetCentresTheAreaAndShiftsByTheFieldAreaOffset) {
  StartSession(area(int2(2, 1), int2(6, 4)));
  FieldArea::position = host::Vector2(108.0f, -96.0f);
  board->SetTarget();
  const float size = board->GetTargetSize();
  EXPECT_FLOAT_EQ(board->targetSize, size);
  const float aspect = 1080.0f / (1920.0f + kHeightReserve);
  // offset = (108 * -2 / 1080, -96 * -2 / 1920) = (-0.2, 0.1)
  EXPECT_FLOAT_EQ(board->targetPosition.x, size * aspect * -0.2f + (6 * 0.5f + 2) * kS);
  EXPECT_FLOAT_EQ(board->targetPosition.y, size * 0.1f + (4 * 0.5f + 1) * kS);
  EXPECT_FLOAT_EQ(board->targetPosition.z, -10.0f);
}

TEST_F(GameCameraTest, PlacementsResetTheCameraFirst) {
  // The screen's layout root: each refresh rebuilds its layout.
  host::GameObject& rootObject = host::GameObject::Create("Root");
  rootObject.SetActive(false);
  GroupedFieldRoot& root = rootObject.AddComponent<GroupedFieldRoot>();
  auto& column = rootObject.AddComponent<host::ui::VerticalLayoutGroup>();
  root.Layout = host::Ref<host::Component>(&column);
  host::GameObject& bar = host::GameObject::Create("Bar");
  auto& barRect = bar.AddComponent<host::ui::RectTransform>();
  bar.transform().SetParent(&rootObject.transform());
  // Whether the layout lined the bar up since the last ask; moves it away again.
  auto relaidOut = [&barRect] {
    const bool lined = barRect.anchoredPosition() == host::Vector2(0.0f, 0.0f);
    barRect.SetAnchoredPosition({5.0f, 5.0f});
    return lined;
  };
  relaidOut();
  rootObject.SetActive(true);
  ASSERT_TRUE(relaidOut());  // its own, when enabled
  board->SetPositionToTarget();
  EXPECT_TRUE(relaidOut());
  EXPECT_EQ(Position(), board->targetPosition);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), board->targetSize);

  board->SetPositionToRight();
  EXPECT_TRUE(relaidOut());
  // Half the view's width and half the field's in world units: the field
  // starts just beyond the right edge.
  const float halfView = board->targetSize * 1080.0f / (1920.0f + kHeightReserve);
  EXPECT_EQ(Position(), board->targetPosition - Vector3(halfView + 8 * kS / 2.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), board->targetSize);

  board->ResetCamera(true);
  EXPECT_TRUE(relaidOut());
  EXPECT_EQ(Position(), Vector3(1.0f, 2.0f, -10.0f));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.0f);

  StartSession(area(int2(0, 0), int2(7, 9)));
  board->SetPosition(3.5f, 4.0f);
  EXPECT_EQ(Position(), Vector3(3.0f, 3.5f, -10.0f));  // 7 / 2 in whole cells
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.0f);
}

TEST_F(GameCameraTest, NoFieldAreaLayoutFramesForTheWholeScreenWithAWarning) {
  host::testing::LogCapture log;
  FieldArea::size = host::Vector2(0.0f, 0.0f);
  FieldArea::screen_size = host::Vector2(0.0f, 0.0f);
  board->SetTarget();
  EXPECT_FLOAT_EQ(board->targetSize, kS * 8.0f * 0.5f * (1920.0f + kHeightReserve) / 1080.0f);
  EXPECT_EQ(board->targetPosition, Vector3(4.0f * kS, 4.0f * kS, -10.0f));
  EXPECT_TRUE(log.Contains("GameCamera: GetTargetSize: the field area has no size"));
}

TEST_F(GameCameraTest, ShowFieldWaitsForTheFieldAreaThenSlidesInAtUnscaledSpeed) {
  board->SetPositionToRight();
  const Vector3 start = Position();
  camera->SetOrthographicSize(1.0f);
  host::Time::SetTimeScale(0.0f);  // a page that stops time
  board->ShowField(30.0f);
  host::Host::Step(0.1f);
  EXPECT_TRUE(board->animate);
  EXPECT_EQ(Position(), start);  // no field area yet

  MakeFieldArea();
  const float perFrame = 30.0f * kS * 0.1f;
  int frames = 0;
  while (board->animate && frames < 1000) {
    const Vector3 before = Position();
    host::Host::Step(0.1f);
    ++frames;
    EXPECT_LE(Vector3::Distance(before, Position()), perFrame + 1e-3f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), board->targetSize);
  }
  const float distance = Vector3::Distance(start, board->targetPosition);
  EXPECT_EQ(frames, static_cast<int>(std::ceil(distance / perFrame)));
  EXPECT_FALSE(board->animate);
  EXPECT_EQ(Position().x, board->targetPosition.x);
  EXPECT_EQ(Position().y, board->targetPosition.y);
}

TEST_F(GameCameraTest, HideWaitsForARunningShowAndSlidesTwentyUnitsLeft) {
  MakeFieldArea();
  board->SetPositionToTarget();
  board->transform().SetPosition(board->targetPosition + Vector3(5.0f * kS * 0.1f * 3.0f, 0.0f, 0.0f));
  host::Time::SetTimeScale(0.0f);
  board->ShowField(5.0f);  // three frames of 0.1 s to arrive
  board->StartRoutine(board->HideFieldRoutine());
  std::vector<float> xs;
  for (int i = 0; i < 200 && (board->animate || xs.empty()); ++i) {
    host::Host::Step(0.1f);
    xs.push_back(Position().x);
  }
  ASSERT_GE(xs.size(), 4u);
  const float target = board->targetPosition.x;
  // The show runs its three frames undisturbed; the hide then starts from the target.
  EXPECT_NEAR(xs[0], target + 0.70f, 1e-4f);
  EXPECT_NEAR(xs[1], target + 0.35f, 1e-4f);
  EXPECT_FLOAT_EQ(xs.back(), target - 20.0f);
  EXPECT_FALSE(board->animate);
  // Slow, faster, slow: the middle step is the largest.
  std::vector<float> steps;
  for (std::size_t i = 3; i < xs.size(); ++i) steps.push_back(xs[i - 1] - xs[i]);
  ASSERT_GE(steps.size(), 3u);
  const float middle = steps[steps.size() / 2];
  EXPECT_GT(middle, steps.front());
  EXPECT_GT(middle, steps.back());
}

TEST_F(GameCameraTest, ASlideCutShortReleasesTheNextOne) {
  board->ShowField(30.0f);  // waits for a field area that never comes
  host::Host::Step(0.1f);
  EXPECT_TRUE(board->animate);
  board->gameObject().SetActive(false);  // stops its routines
  EXPECT_FALSE(board->animate);
  board->gameObject().SetActive(true);
  MakeFieldArea();
  board->SetTarget();
  board->ShowField(1000.0f);
  host::Host::Step(0.1f);
  EXPECT_FALSE(board->animate);
  EXPECT_EQ(Position(), board->targetPosition);
}

TEST_F(GameCameraTest, ANonPositiveSpeedPlacesTheCameraAtOnce) {
  host::testing::LogCapture log;
  MakeFieldArea();
  board->SetPositionToRight();
  board->ShowField(0.0f);
  EXPECT_FALSE(board->animate);
  EXPECT_EQ(Position(), board->targetPosition);
  EXPECT_TRUE(log.Contains("GameCamera: ShowFieldRoutine: the speed must be above 0"));
}

}  // namespace
