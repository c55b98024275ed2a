/*
 * Checks the mesh that Rebuild generates from lists of wall cells: positions, texture coordinates,
 * index order, the choice of corners, and the emptying by Clear. The tests get a renderer on a
 * fresh object, set rectangles or switches, call Rebuild and read the result back through the mesh
 * filter. Expected positions rest on a cell size of 0.7 units.
 */
#include "match3/field/border_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match3/field/field_test_kinds.h"
#include "match3/field/mesh_test_util.h"

using namespace field_test;
using namespace mesh_test;
using Kestav::GameCore::int2;

namespace {

class BorderRendererTest : public FieldFixture {
 protected:
  // The object's name matters: the first test expects the mesh name to be built from it.
  BorderRenderer& MakeRenderer() {
    host::GameObject& object = host::GameObject::Create("Walls");
    object.AddComponent<host::MeshFilter>();
    object.AddComponent<host::MeshRenderer>();
    return object.AddComponent<BorderRenderer>();
  }
  static std::shared_ptr<std::vector<int2>> List(std::vector<int2> cells) {
    return std::make_shared<std::vector<int2>>(std::move(cells));
  }
  // Reads the mesh held by the filter, not r.mesh, so the tests see what is shown. Needs a Rebuild
  // or Clear first.
  static const host::Mesh& MeshOf(BorderRenderer& r) { return *r.meshHolder()->mesh(); }
};

struct Row {
  float x, y, u, v;
};

// The wall's centre line is x = 2 * 0.7 = 1.4; a width of 0.2 cells is 0.14, giving 1.33 to 1.47.
// Rectangles count y from the top, so vB yields v = 1 - 0.2 = 0.8 and 1 - (0.2 + 0.4) = 0.4, the
// larger at the strip's lower end.
TEST_F(BorderRendererTest, OneVerticalWallFullTable) {
  BorderRenderer& r = MakeRenderer();
  r.vB = {0.1f, 0.2f, 0.3f, 0.4f};
  r.cR = {0.5f, 0.1f, 0.2f, 0.3f};
  r.material = host::Material::Create("Host/Sprite");
  r.Rebuild(List({int2(2, 3)}), List({}));
  const host::Mesh& mesh = MeshOf(r);
  const std::vector<Row> table = {
      // The strip along the left edge of (2, 3).
      {1.33f, 2.1f, 0.1f, 0.8f}, {1.47f, 2.1f, 0.4f, 0.8f}, {1.33f, 2.8f, 0.1f, 0.4f}, {1.47f, 2.8f, 0.4f, 0.4f},
      // Corners on the grid points (2, 3) and (2, 4), points from the top.
      {1.33f, 2.17f, 0.5f, 0.9f}, {1.47f, 2.17f, 0.7f, 0.9f}, {1.33f, 2.03f, 0.5f, 0.6f}, {1.47f, 2.03f, 0.7f, 0.6f},
      {1.33f, 2.87f, 0.5f, 0.9f}, {1.47f, 2.87f, 0.7f, 0.9f}, {1.33f, 2.73f, 0.5f, 0.6f}, {1.47f, 2.73f, 0.7f, 0.6f}};
  ASSERT_EQ(mesh.vertexCount(), 12);
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mesh.vertices()[i], table[i].x, table[i].y);
    ExpectNear(mesh.uv()[i], table[i].u, table[i].v);
  }
  // Each quad repeats one index pattern, shifted by 4. Corners list their upper points first, so
  // they wind the opposite way to the strip.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 0, 2, 2, 3, 1, 5, 4, 6, 6, 7, 5, 9, 8, 10, 10, 11, 9}));
  EXPECT_EQ(mesh.name(), "Walls_BRMesh");
  EXPECT_EQ(r.meshRenderer()->sharedMaterial(), r.material);
}

TEST_F(BorderRendererTest, HorizontalStripsMapTheirRectangleUpsideDown) {
  BorderRenderer& r = MakeRenderer();
  r.hB = {0.1f, 0.2f, 0.3f, 0.4f};
  r.corners = false;
  r.Rebuild(List({}), List({int2(0, 1)}));
  const host::Mesh& mesh = MeshOf(r);
  ASSERT_EQ(mesh.vertexCount(), 4);
  // The lower edge takes v = 0.4 and the upper 0.8, the reverse of a vertical strip with the same
  // rectangle.
  const std::vector<Row> table = {
      {0.0f, 0.63f, 0.1f, 0.4f}, {0.7f, 0.63f, 0.4f, 0.4f}, {0.0f, 0.77f, 0.1f, 0.8f}, {0.7f, 0.77f, 0.4f, 0.8f}};
  for (std::size_t i = 0; i < table.size(); ++i) {
    ExpectNear(mesh.vertices()[i], table[i].x, table[i].y);
    ExpectNear(mesh.uv()[i], table[i].u, table[i].v);
  }
}

TEST_F(BorderRendererTest, CornersOnlyAtFreeEndsAndEachPointOnce) {
  // Half a corner is 0.2 * 0.7 / 2 = 0.07.
  const float s = 0.7f, c = 0.07f;
  auto corner = [&](float gx, float gy) { return Box{gx * s - c, gx * s + c, gy * s - c, gy * s + c}; };
  {
    BorderRenderer& r = MakeRenderer();
    // The two strips join at grid point (1, 1), which therefore gets no corner. Strips precede
    // corners in the mesh, so corners start at quad 2.
    r.Rebuild(List({}), List({int2(0, 1), int2(1, 1)}));
    const std::vector<Box> quads = Quads(MeshOf(r));
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_TRUE(Near(quads[2], corner(0, 1)));
    EXPECT_TRUE(Near(quads[3], corner(2, 1)));
  }
  {
    BorderRenderer& r = MakeRenderer();
    // Both strips start at (1, 1). Runs are judged per direction, so it is a free end of each, yet
    // it gets a single corner: 2 strips + 3 corners = 5 quads.
    r.Rebuild(List({int2(1, 1)}), List({int2(1, 1)}));
    const std::vector<Box> quads = Quads(MeshOf(r));
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_TRUE(Near(quads[2], corner(1, 1)));
    EXPECT_TRUE(Near(quads[3], corner(2, 1)));
    EXPECT_TRUE(Near(quads[4], corner(1, 2)));
  }
  {
    BorderRenderer& r = MakeRenderer();
    // One zero dimension is enough to drop the corners, leaving two strips of 4 points.
    r.cornerScale = {0.0f, 0.2f};
    r.Rebuild(List({int2(1, 1)}), List({int2(1, 1)}));
    EXPECT_EQ(MeshOf(r).vertexCount(), 8);
  }
}

TEST_F(BorderRendererTest, ClearEmptiesTheCallersLists) {
  BorderRenderer& r = MakeRenderer();
  auto v = List({int2(0, 0)});
  auto h = List({int2(1, 1)});
  // The lists are shared, not copied, so Clear empties v and h themselves and the later Rebuild()
  // finds no walls.
  r.Rebuild(v, h);
  r.Clear();
  EXPECT_TRUE(v->empty());
  EXPECT_TRUE(h->empty());
  EXPECT_EQ(MeshOf(r).vertexCount(), 0);
  r.Rebuild();
  EXPECT_EQ(MeshOf(r).vertexCount(), 0);
}

}  // namespace
