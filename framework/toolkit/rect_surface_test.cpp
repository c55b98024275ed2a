#include "framework/toolkit/rect_surface.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

class RectSurfaceTest : public host::testing::HostFixture {};

TEST_F(RectSurfaceTest, WorldRectFollowsTheTransform) {
  host::GameObject& object = host::GameObject::Create("Surface");
  RectSurface& surface = object.AddComponent<RectSurface>();
  surface.Rect = host::Rect(0, 0, 2, 1);
  object.transform().SetPosition({10, 5, 0});
  EXPECT_EQ(surface.LocalMax(), host::Vector3(2, 1, 0));
  const host::Rect world = surface.WorldRect();
  EXPECT_FLOAT_EQ(world.x, 10.0f);
  EXPECT_FLOAT_EQ(world.y, 5.0f);
  EXPECT_FLOAT_EQ(world.width, 2.0f);
  EXPECT_FLOAT_EQ(world.height, 1.0f);

  // A mirroring scale turns the width negative.
  object.transform().SetLocalScale({-2, 3, 1});
  const host::Rect mirrored = surface.WorldRect();
  EXPECT_FLOAT_EQ(mirrored.x, 10.0f);
  EXPECT_FLOAT_EQ(mirrored.width, -4.0f);
  EXPECT_FLOAT_EQ(mirrored.height, 3.0f);
}

}  // namespace
}  // namespace Zelvo::Common
