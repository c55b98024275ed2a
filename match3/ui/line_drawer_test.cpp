/*
 * Checks the generated mesh itself: vertex counts, positions, texture coordinates and triangle
 * indices. MakeLine sets up an object with a mesh filter and a line one unit wide, and Built runs
 * one frame so that Update rebuilds the mesh before it is read. Fields such as smooth raise no
 * change flag and are therefore set before the first Built. The remaining tests cover the loading
 * of markers, the change flag and the points supplied beyond the ends.
 */
#include "match3/ui/line_drawer.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using host::Vector2;
using Type = LineDrawer::ConnectionType;

class LineDrawerTest : public UiFixture {
 protected:
  LineDrawer& MakeLine(std::vector<Vector2> points, Type type = Type::Thread) {
    host::GameObject& go = host::GameObject::Create("Path");
    go.AddComponent<host::MeshFilter>();
    auto& line = go.AddComponent<LineDrawer>();
    line.type = type;
    // The width is set after the component is added, because Awake copies the scene value over it,
    // and that is 0 by default.
    line.SetThickness(1.0f);
    for (const Vector2& p : points) line.AddPoint(p);
    return line;
  }
  // Returns the mesh held by the filter. A later rebuild refills the same mesh, so the reference
  // shows the new state.
  static const host::Mesh& Built(LineDrawer& line) {
    Steps(1);
    return *line.gameObject().GetComponent<host::MeshFilter>()->mesh();
  }
};

TEST_F(LineDrawerTest, SmoothingSubdividesOnlyFromThreePointsAndTwoSteps) {
  struct Case {
    int points;
    int smooth;
    int pathPoints;
  };
  // Every path point gives two vertices. 4 points with smooth 4 make 3 * 4 + 1 = 13 path points, 3
  // with smooth 2 make 5; one step or only two points leave the path unchanged.
  for (const Case& c : {Case{4, 4, 13}, Case{4, 1, 4}, Case{2, 4, 2}, Case{3, 2, 5}}) {
    std::vector<Vector2> pts;
    for (int i = 0; i < c.points; ++i) pts.emplace_back(static_cast<float>(i), static_cast<float>(i % 2));
    LineDrawer& line = MakeLine(pts);
    line.smooth = c.smooth;
    EXPECT_EQ(Built(line).vertexCount(), 2 * c.pathPoints) << c.points << " points, smooth " << c.smooth;
  }
}

TEST_F(LineDrawerTest, StraightThreadLiesHalfOnEachSideWithTextureAlongIt) {
  LineDrawer& line = MakeLine({{0, 0}, {4, 0}});
  const host::Mesh& mesh = Built(line);
  EXPECT_EQ(mesh.name(), "Line_" + std::to_string(line.gameObject().GetInstanceID()));
  ASSERT_EQ(mesh.vertexCount(), 4);
  const auto& v = mesh.vertices();
  const auto& uv = mesh.uv();
  // Each pair sits across the path at x = 0 and x = 4, half a unit up and down. The texture's y
  // runs from 0 to 1, the length of 4 having been divided out.
  for (int pair = 0; pair < 2; ++pair) {
    EXPECT_NEAR(v[2 * pair].x, 4.0f * pair, 1e-5f);
    EXPECT_NEAR(v[2 * pair].y, 0.5f, 1e-5f);
    EXPECT_NEAR(v[2 * pair + 1].y, -0.5f, 1e-5f);
    EXPECT_EQ(uv[2 * pair].x, 1.0f);
    EXPECT_EQ(uv[2 * pair + 1].x, 0.0f);
    EXPECT_NEAR(uv[2 * pair].y, static_cast<float>(pair), 1e-6f);
  }
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 2, 1}));
}

TEST_F(LineDrawerTest, RightAngleJointIsMitred) {
  LineDrawer& line = MakeLine({{0, 0}, {2, 0}, {2, 2}});
  const auto& v = Built(line).vertices();
  ASSERT_EQ(v.size(), 6u);
  // Vertices 2 and 3 belong to the corner. Its half angle of 45 degrees stretches the width to 1 /
  // 0.707, the square root of 2, while the open end keeps a width of 1.
  EXPECT_NEAR(host::Vector3::Distance(v[2], v[3]), std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(host::Vector3::Distance(v[0], v[1]), 1.0f, 1e-5f);
}

TEST_F(LineDrawerTest, QuadsPerStyle) {
  struct Case {
    Type type;
    bool loop;
    int quads;
  };
  // Five points have four segments. Chain draws all of them, and the loop adds the closing one;
  // Brick draws every second one, and the loop adds nothing because the closing segment belongs to
  // the even index 0.
  for (const Case& c : {Case{Type::Brick, false, 2}, Case{Type::Brick, true, 2}, Case{Type::Chain, false, 4},
                        Case{Type::Chain, true, 5}}) {
    LineDrawer& line = MakeLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, c.type);
    line.SetLoop(c.loop);
    const host::Mesh& mesh = Built(line);
    EXPECT_EQ(mesh.vertexCount(), 4 * c.quads) << static_cast<int>(c.type) << " loop " << c.loop;
    EXPECT_EQ(mesh.triangles().size(), 6u * c.quads);
  }
  // Bricks sit on segments 0-1 and 2-3 only.
  LineDrawer& bricks = MakeLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, Type::Brick);
  const auto& v = Built(bricks).vertices();
  // Every quad has four vertices of its own, so the second brick starts at vertex 4, at x = 2, and
  // ends with vertex 7, at x = 3.
  EXPECT_FLOAT_EQ(v[4].x, 2.0f);
  EXPECT_FLOAT_EQ(v[7].x, 3.0f);
  EXPECT_NEAR(v[0].y, 0.5f, 1e-6f);
}

TEST_F(LineDrawerTest, MarkersAreReadUpToTheFirstMissingNumber) {
  host::GameObject& holder = host::GameObject::Create("Markers");
  // Out of order on purpose, with "3" missing: "1" and "2" are read, "4" is not.
  for (const char* name : {"2", "1", "4", "x"}) {
    host::GameObject& marker = host::GameObject::Create(name);
    marker.transform().SetParent(&holder.transform(), false);
    // The character code serves as x, which tells later which marker each point came from.
    marker.transform().SetLocalPosition({static_cast<float>(name[0]), 1.0f, 5.0f});
    if (name[0] == '2') marker.SetActive(false);
  }
  // The point given here must be gone after loading, since the list is cleared first.
  LineDrawer& line = MakeLine({{9, 9}});
  line.PointsSource = holder;
  line.Thickness = 0.25f;
  line.LoadPoints(true);
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[0].x, static_cast<float>('1'));
  EXPECT_EQ(line.points[1].x, static_cast<float>('2'));
  EXPECT_EQ(line.thickness(), 0.25f);
  // LoadPoints(true) has already built the mesh, so nothing is left for Update.
  EXPECT_FALSE(line.changed());
}

// A lone point and a path turning back on itself give no width to take; the
// mesh stays finite (empty for the lone point).
TEST_F(LineDrawerTest, DegeneratePathsGiveNoBrokenVertices) {
  EXPECT_EQ(Built(MakeLine({{1, 1}})).vertexCount(), 0);
  EXPECT_EQ(Built(MakeLine({{1, 1}, {1, 1}})).vertexCount(), 4);
  // In the first path both arms of the middle point face the same way, where the joint factor
  // would drop to 0. In the second the length is 0, and dividing the texture coordinates by it
  // would give NaN.
  for (const auto& path : {std::vector<Vector2>{{0, 0}, {1, 0}, {0, 0}}, std::vector<Vector2>{{1, 1}, {1, 1}}}) {
    const host::Mesh& mesh = Built(MakeLine(path));
    for (const auto& p : mesh.vertices()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    for (const auto& p : mesh.uv()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST_F(LineDrawerTest, OnlyARealChangeRebuilds) {
  LineDrawer& line = MakeLine({{0, 0}, {4, 0}});
  Built(line);
  line.SetThickness(line.thickness());
  // An equal point and an index beyond the two points are both ignored.
  line.ChangePoint(1, {4, 0});
  line.ChangePoint(7, {1, 1});
  EXPECT_FALSE(line.changed());
  line.SetThickness(2.0f);
  EXPECT_TRUE(line.changed());
  // A width of 2 with an offset of 0.5 puts the first vertex 1 above the path.
  EXPECT_NEAR(Built(line).vertices()[0].y, 1.0f, 1e-5f);
  EXPECT_FALSE(line.changed());
}

TEST_F(LineDrawerTest, EndsContinueStraightOrWrap) {
  LineDrawer& line = MakeLine({});
  const std::vector<Vector2> pts{{0, 0}, {1, 0}, {1, 2}};
  // The first step from (0,0) to (1,0) is mirrored to (-1,0); the last, from (1,0) to (1,2),
  // continues to (1,4).
  EXPECT_EQ(line.GetPoint(-1, pts).x, -1.0f);
  EXPECT_EQ(line.GetPoint(3, pts).y, 4.0f);
  line.SetLoop(true);
  EXPECT_EQ(line.GetPoint(-1, pts).y, 2.0f);
  EXPECT_EQ(line.GetPoint(3, pts).x, 0.0f);
  // A single point answers for every index, and an empty list gives zero, so neither reads outside
  // the list.
  EXPECT_EQ(line.GetPoint(5, {{3, 3}}).x, 3.0f);
  EXPECT_EQ(line.GetPoint(0, {}).x, 0.0f);
}

}  // namespace
