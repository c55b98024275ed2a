/*
 * Checks the mesh that Line builds, vertex by vertex, for each connection type, and when it is
 * rebuilt. The fixture makes a Line with its MeshFilter, forces a build through Refresh and reads
 * the mesh back from the filter, so those tests need no frame step. Only the last test runs
 * Host::Step and so covers the changed flag and the per-frame hook. Expected positions rely on one
 * layout: vertices come in pairs, the left side of the direction of travel first, then the right.
 */
#include "match3/field/line_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/host_fixture.h"
#include "host/text/number_format.h"
#include "match3/field/mesh_test_util.h"

using host::Vector2;
using mesh_test::ExpectNear;

namespace {

class LineTest : public host::testing::HostFixture {
 protected:
  // Points and type are plain fields, so writing them goes past the operations that note a change;
  // Built makes up for it by rebuilding at once. SetThickness has to follow AddComponent, which
  // takes the template's Thickness, 0 here, as the width.
  Line& MakeLine(Line::ConnectionType type, std::vector<Vector2> points, float thickness) {
    host::GameObject& object = host::GameObject::Create("Line");
    object.AddComponent<host::MeshFilter>();
    Line& line = object.AddComponent<Line>();
    line.type = type;
    line.points = std::move(points);
    line.SetThickness(thickness);
    return line;
  }
  // The reference is to the filter's current mesh, and Line makes its mesh once, on first use. A
  // second build can therefore change what an earlier reference shows, so read the first result
  // before building again.
  static const host::Mesh& Built(Line& line) {
    line.Refresh();
    return *line.filter()->mesh();
  }
  // A division by a zero length would show up here as NaN or infinity.
  static void ExpectFinite(const host::Mesh& mesh) {
    for (const auto& v : mesh.vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    for (const auto& t : mesh.uv()) EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
  }
};

// Two open segments give two separate quads of four vertices, so the corner at (1, 0) is not
// shared; closing the loop adds a third quad and makes 12.
TEST_F(LineTest, ChainQuadsAndTheClosingSegment) {
  Line& line = MakeLine(Line::ConnectionType::Chain, {{0, 0}, {1, 0}, {1, 1}}, 0.2f);
  const host::Mesh& mesh = Built(line);
  ASSERT_EQ(mesh.vertexCount(), 8);
  ExpectNear(mesh.vertices()[0], 0, 0.1f);
  ExpectNear(mesh.vertices()[1], 0, -0.1f);
  ExpectNear(mesh.vertices()[2], 1, 0.1f);
  ExpectNear(mesh.vertices()[3], 1, -0.1f);
  ExpectNear(mesh.vertices()[4], 0.9f, 0);  // (1, 0) to (1, 1): the side turned left
  // Both triangles of a quad share its diagonal from vertex 1 to vertex 2; the second quad repeats
  // the pattern 4 higher.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
  ExpectNear(mesh.uv()[3], 1, 1);
  line.SetLoop(true);
  const host::Mesh& looped = Built(line);
  ASSERT_EQ(looped.vertexCount(), 12);
  // The closing segment (1, 1) -> (0, 0) comes first.
  const float d = 0.1f * std::sqrt(0.5f);
  // The closing direction is (-1, -1) / sqrt(2), whose left side is (1, -1) / sqrt(2). Half the
  // thickness along it is 0.1 * 0.7071 = 0.0707 on each axis, so the quad begins near (1.07,
  // 0.93).
  ExpectNear(looped.vertices()[0], 1 + d, 1 - d);
  ExpectNear(looped.vertices()[3], -d, d);
}

TEST_F(LineTest, BrickDrawsEveryOtherSegment) {
  Line& line = MakeLine(Line::ConnectionType::Brick, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.2f);
  const host::Mesh& mesh = Built(line);
  // Segments 0 and 2 of the four are drawn, 2 * 4 vertices; the stretches from 1 to 2 and from 3
  // to 4 stay empty.
  ASSERT_EQ(mesh.vertexCount(), 8);
  ExpectNear(mesh.vertices()[0], 0, 0.1f);
  ExpectNear(mesh.vertices()[3], 1, -0.1f);
  ExpectNear(mesh.vertices()[4], 2, 0.1f);
  ExpectNear(mesh.vertices()[7], 3, -0.1f);
}

TEST_F(LineTest, StraightThreadTable) {
  Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {1, 0}, {2, 0}}, 1.0f);
  const host::Mesh& mesh = Built(line);
  ASSERT_EQ(mesh.vertexCount(), 6);
  // A row is x, y, u, v. u is 1 on the left side and 0 on the right; v runs from 0 at the start to
  // 1 at the end. The two segments share the pair at the middle point, hence 6 vertices and not 8.
  const float table[6][4] = {{0, 0.5f, 1, 0}, {0, -0.5f, 0, 0},    {1, 0.5f, 1, 0.5f},
                             {1, -0.5f, 0, 0.5f}, {2, 0.5f, 1, 1}, {2, -0.5f, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mesh.vertices()[i], table[i][0], table[i][1]);
    ExpectNear(mesh.uv()[i], table[i][2], table[i][3]);
  }
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 4, 3}));
}

TEST_F(LineTest, RightAngleJointLiesOnTheBisector) {
  Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {1, 0}, {1, 1}}, 1.0f);
  const host::Mesh& mesh = Built(line);
  // Half the thickness, 0.5, grows by 1 / cos(45 degrees) at the joint, so that both edges keep
  // their distance from the centre line: r = 0.7071. Along the bisector that is d = 0.5 per axis,
  // giving (0.5, 0.5) inside and (1.5, -0.5) outside.
  const float r = 1.0f / (2.0f * std::cos(host::Mathf::PI / 4));
  const float d = r * std::sqrt(0.5f);
  ExpectNear(mesh.vertices()[2], 1 - d, d);
  ExpectNear(mesh.vertices()[3], 1 + d, -d);
}

TEST_F(LineTest, SmoothingAddsSubSteps) {
  Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {1, 1}, {2, 0}}, 0.2f);
  line.smooth = 4;
  const host::Mesh& mesh = Built(line);
  // Two segments of 4 sub-steps make 8 steps, so 9 points and 18 vertices.
  ASSERT_EQ(mesh.vertexCount(), 18);
  // Pairs are centred on the points: the first and last on the input ends,
  // the fifth on the middle point.
  auto centre = [&](int pair) {
    return (Vector2(mesh.vertices()[2 * pair].x, mesh.vertices()[2 * pair].y) +
            Vector2(mesh.vertices()[2 * pair + 1].x, mesh.vertices()[2 * pair + 1].y)) * 0.5f;
  };
  ExpectNear(centre(0), 0, 0);
  ExpectNear(centre(4), 1, 1);
  ExpectNear(centre(8), 2, 0);
  // Bent outwards: above the straight segment from (0, 0) to (1, 1).
  EXPECT_GT(centre(3).y - centre(3).x, 0.1f);
}

TEST_F(LineTest, GetPointExtendsOrWraps) {
  Line& line = MakeLine(Line::ConnectionType::Thread, {}, 1.0f);
  const std::vector<Vector2> two = {{0, 0}, {1, 0}};
  ExpectNear(line.GetPoint(-1, two), -1, 0);
  ExpectNear(line.GetPoint(2, two), 2, 0);
  // A single point has no segment to continue, so index 5 gives that point; an empty list gives
  // the origin.
  ExpectNear(line.GetPoint(5, {{3, 4}}), 3, 4);
  ExpectNear(line.GetPoint(0, {}), 0, 0);
  line.SetLoop(true);
  // With two points, -1 wraps to index 1 and 2 wraps to index 0.
  ExpectNear(line.GetPoint(-1, two), 1, 0);
  ExpectNear(line.GetPoint(2, two), 0, 0);
}

// A joint that turns back has no finite mitre, and a segment of no length no
// direction: the width is limited and such segments are left out.
TEST_F(LineTest, SharpJointsAndZeroLengthStayFinite) {
  {
    // The last segment runs back almost along the first. The two vertices of the joint may be at
    // most 4 * 0.5 = 2 units apart; the 1e-4 allows for rounding.
    Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {1, 0}, {0, 0.01f}}, 0.5f);
    const host::Mesh& mesh = Built(line);
    ExpectFinite(mesh);
    const host::Vector3 a = mesh.vertices()[2], b = mesh.vertices()[3];
    EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), Line::kMitreLimit * 0.5f + 1e-4f);
  }
  {
    Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {1, 0}, {0, 0}}, 0.5f);
    ExpectFinite(Built(line));
  }
  {
    // Equal points collapse to one, which leaves a single pair of vertices and nothing for a
    // triangle to span.
    Line& line = MakeLine(Line::ConnectionType::Thread, {{1, 1}, {1, 1}, {1, 1}}, 0.5f);
    const host::Mesh& mesh = Built(line);
    EXPECT_EQ(mesh.vertexCount(), 2);
    EXPECT_TRUE(mesh.triangles().empty());
    ExpectFinite(mesh);
  }
  {
    Line& line = MakeLine(Line::ConnectionType::Thread, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}, 1.0f);
    line.SetLoop(true);
    const host::Mesh& mesh = Built(line);
    ExpectFinite(mesh);
    EXPECT_EQ(mesh.vertexCount(), 6);  // two points walked, the closing pair appended
  }
  {
    Line& line = MakeLine(Line::ConnectionType::Thread, {}, 1.0f);
    EXPECT_EQ(Built(line).vertexCount(), 0);
  }
}

TEST_F(LineTest, RebuildsOncePerChangeInItsFrameHook) {
  host::GameObject& object = host::GameObject::Create("Path");
  object.AddComponent<host::MeshFilter>();
  Line& line = object.AddComponent<Line>();
  EXPECT_FLOAT_EQ(line.thickness(), 0.0f);  // the template's Thickness taken at creation
  EXPECT_TRUE(line.changed);
  line.AddPoint({0, 0});
  line.AddPoint({1, 0});
  host::Host::Step(0.02f);
  EXPECT_FALSE(line.changed);
  ASSERT_NE(line.filter()->mesh(), nullptr);
  EXPECT_EQ(line.filter()->mesh()->name(), "Line_" + host::text::ToString(object.GetInstanceID()));
  // An index past the end, an equal point and an unchanged loop setting do not count as changes,
  // so no rebuild is due.
  line.ChangePoint(5, {3, 3});
  line.ChangePoint(1, {1, 0});
  line.SetLoop(false);
  EXPECT_FALSE(line.changed);
  line.ChangePoint(1, {2, 0});
  EXPECT_TRUE(line.changed);
  host::Host::Step(0.02f);
  // The thickness is still 0, so both vertices of a pair lie on the point itself.
  ExpectNear(line.filter()->mesh()->vertices()[2], 2, 0);
  line.Clear();
  host::Host::Step(0.02f);
  // Clearing has to leave an empty mesh on the filter, not the old shape.
  EXPECT_EQ(line.filter()->mesh()->vertexCount(), 0);
}

}  // namespace
