/*
 * Checks the meshes that SlotRenderer builds, vertex by vertex for small regions and by quad
 * position for larger ones. The fixture makes a renderer with the same frame thickness on every
 * side and a different atlas rectangle for each piece, so a wrong lookup shows up in channel 1.
 * The tests run Rebuild() on short cell lists and mostly read the result through the mesh holder.
 * Without a Project the cell size is 0.7, so a thickness of 0.2 measures 0.14.
 */
#include "match3/field/slot_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "host/data/clone.h"
#include "host/render/render_types.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/mesh_test_util.h"

using namespace field_test;
using namespace mesh_test;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

class SlotRendererTest : public FieldFixture {
 protected:
  // With the default size of 0 there are no strips or corner pieces, only the cell squares.
  SlotRenderer& MakeRenderer(float size = 0.0f) {
    host::GameObject& object = host::GameObject::Create("Cells");
    object.AddComponent<host::MeshFilter>();
    object.AddComponent<host::MeshRenderer>();
    SlotRenderer& r = object.AddComponent<SlotRenderer>();
    r.sizeLeft = r.sizeRight = r.sizeTop = r.sizeBottom = size;
    // Each atlas rectangle distinct, so a piece shows which one it took.
    r.oTL = {0.0f, 0.0f, 0.1f, 0.1f};
    r.oTR = {0.1f, 0.0f, 0.1f, 0.1f};
    r.oBL = {0.2f, 0.0f, 0.1f, 0.1f};
    r.oBR = {0.3f, 0.0f, 0.1f, 0.1f};
    r.iTL = {0.0f, 0.5f, 0.1f, 0.1f};
    r.iTR = {0.1f, 0.5f, 0.1f, 0.1f};
    r.iBL = {0.2f, 0.5f, 0.1f, 0.1f};
    r.iBR = {0.3f, 0.5f, 0.1f, 0.1f};
    r.BL = {0.0f, 0.8f, 0.1f, 0.1f};
    r.BR = {0.1f, 0.8f, 0.1f, 0.1f};
    r.BB = {0.2f, 0.8f, 0.1f, 0.1f};
    r.BT = {0.3f, 0.8f, 0.1f, 0.1f};
    return r;
  }
  static std::shared_ptr<std::vector<int2>> Cells(std::vector<int2> cells) {
    return std::make_shared<std::vector<int2>>(std::move(cells));
  }
  // Goes through the holder and not r.mesh, so a mesh that was built but never shown would fail
  // the tests.
  static const host::Mesh& MeshOf(SlotRenderer& r) { return *r.meshHolder()->mesh(); }
};

// One row of a vertex table, in cell units: the vertex lies at (x, y) times
// slot_offset and channel 0 is (x, y) itself.
struct CellVertex {
  float x, y;
  float u2, v2;
};

void ExpectVertices(const host::Mesh& mesh, const std::vector<CellVertex>& table, float s) {
  // The count comes first because the loop indexes the mesh by table row. A failed ASSERT leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(mesh.vertexCount(), static_cast<int>(table.size()));
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(mesh.vertices()[i], table[i].x * s, table[i].y * s);
    ExpectNear(mesh.uv()[i], table[i].x, table[i].y);
    ExpectNear(mesh.uv2()[i], table[i].u2, table[i].v2);
  }
}

TEST_F(SlotRendererTest, OneBareCell) {
  SlotRenderer& r = MakeRenderer();
  r.Rebuild(Cells({int2(0, 0)}));
  const host::Mesh& mesh = MeshOf(r);
  ExpectVertices(mesh, {{0, 0, -1, 0}, {1, 0, -1, 0}, {0, 1, -1, 0}, {1, 1, -1, 0}}, 0.7f);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{1, 0, 2, 2, 3, 1}));
  EXPECT_EQ(mesh.name(), "Cells_SRMesh");
  EXPECT_EQ(mesh.normals().size(), 4u);
}

TEST_F(SlotRendererTest, OneFramedCellFullTable) {
  SlotRenderer& r = MakeRenderer(0.2f);
  r.sorting = {3, 7};
  r.Rebuild(Cells({int2(0, 0)}));
  const host::Mesh& mesh = MeshOf(r);
  // The cell; outer corners TR (oBR), TL (oBL), BL (oTL), BR (oTR); strips
  // Right (BL), Top (BB), Left (BR), Bottom (BT).
  ExpectVertices(mesh,
                 {{0, 0, -1, 0},          {1, 0, -1, 0},          {0, 1, -1, 0},          {1, 1, -1, 0},
                  {1, 1, 0.3f, 0},        {1.2f, 1, 0.4f, 0},     {1, 1.2f, 0.3f, 0.1f},  {1.2f, 1.2f, 0.4f, 0.1f},
                  {-0.2f, 1, 0.2f, 0},    {0, 1, 0.3f, 0},        {-0.2f, 1.2f, 0.2f, 0.1f}, {0, 1.2f, 0.3f, 0.1f},
                  {-0.2f, -0.2f, 0, 0},   {0, -0.2f, 0.1f, 0},    {-0.2f, 0, 0, 0.1f},    {0, 0, 0.1f, 0.1f},
                  {1, -0.2f, 0.1f, 0},    {1.2f, -0.2f, 0.2f, 0}, {1, 0, 0.1f, 0.1f},     {1.2f, 0, 0.2f, 0.1f},
                  {1, 0, 0, 0.8f},        {1.2f, 0, 0.1f, 0.8f},  {1, 1, 0, 0.9f},        {1.2f, 1, 0.1f, 0.9f},
                  {0, 1, 0.2f, 0.8f},     {1, 1, 0.3f, 0.8f},     {0, 1.2f, 0.2f, 0.9f},  {1, 1.2f, 0.3f, 0.9f},
                  {-0.2f, 0, 0.1f, 0.8f}, {0, 0, 0.2f, 0.8f},     {-0.2f, 1, 0.1f, 0.9f}, {0, 1, 0.2f, 0.9f},
                  {0, -0.2f, 0.3f, 0.8f}, {1, -0.2f, 0.4f, 0.8f}, {0, 0, 0.3f, 0.9f},     {1, 0, 0.4f, 0.9f}},
                 0.7f);
  std::vector<int> triangles;
  // One square, four corners and four strips make 9 quads of 4 vertices. All carry sortID 0, so
  // the stable sort leaves them in build order and the index pattern just steps by 4.
  for (int b = 0; b < 36; b += 4) triangles.insert(triangles.end(), {b + 1, b, b + 2, b + 2, b + 3, b + 1});
  EXPECT_EQ(mesh.triangles(), triangles);
  EXPECT_EQ(r.meshRenderer()->sortingLayerID(), 3);
  EXPECT_EQ(r.meshRenderer()->sortingOrder(), 7);
}

TEST_F(SlotRendererTest, NeighboursShareCornersAndHaveNoStripBetween) {
  SlotRenderer& r = MakeRenderer(0.2f);
  r.Rebuild(Cells({int2(0, 0), int2(1, 0)}));
  const host::Mesh& mesh = MeshOf(r);
  // Six cell vertices, then per cell three strips and two outer corners.
  EXPECT_EQ(mesh.vertexCount(), 6 + 10 * 4);
  // The second cell reuses vertices 1 and 3 as its left corners and adds only (2, 0) and (2, 1).
  ExpectVertices(Prefix(mesh, 6), {{0, 0, -1, 0}, {1, 0, -1, 0}, {0, 1, -1, 0}, {1, 1, -1, 0}, {2, 0, -1, 0}, {2, 1, -1, 0}},
                 0.7f);
  // Cell (0, 0) takes the first 36 indices, 6 each for its square, two corners and three strips;
  // the square of (1, 0) follows because its sortID is 1.
  const std::vector<int>& t = mesh.triangles();
  EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 6), (std::vector<int>{1, 0, 2, 2, 3, 1}));
  const std::vector<Box> quads = Quads(mesh);
  // Boxes are written as xMin, xMax, yMin, yMax, unlike the atlas rectangles, which are x, y,
  // width, height.
  EXPECT_TRUE(HasBox(quads, {1.0f * 0.7f, 2.0f * 0.7f, 0.7f, 1.2f * 0.7f}));  // top strip of (1, 0): full edge
  EXPECT_TRUE(HasBox(quads, {0.0f, 0.7f, 0.7f, 1.2f * 0.7f}));                // top strip of (0, 0)
  // A right strip of (0, 0) would span x from 0.7 to 0.84 and be 0.7 high, which falls within
  // these limits.
  for (const Box& q : quads) EXPECT_FALSE(q.xMin > 0.6f && q.xMax < 0.9f && q.yMax - q.yMin > 0.5f) << "strip between";
  // Cell (1, 0) draws after every piece of cell (0, 0).
  EXPECT_EQ(std::vector<int>(t.begin() + 36, t.begin() + 42), (std::vector<int>{4, 1, 3, 3, 5, 4}));
}

TEST_F(SlotRendererTest, InnerCornerOfAnL) {
  SlotRenderer& r = MakeRenderer(0.2f);
  r.Rebuild(Cells({int2(0, 0), int2(1, 0), int2(0, 1)}));
  const host::Mesh& mesh = MeshOf(r);
  const std::vector<Box> quads = Quads(mesh);
  const float s = 0.7f, t = 0.14f;
  // The inner piece sits in the empty cell's corner and shows iTL.
  const Box inner{s, s + t, s, s + t};
  ASSERT_TRUE(HasBox(quads, inner));
  EXPECT_TRUE(RectNear(UV2Of(mesh, inner), {0.0f, 0.5f, 0.1f, 0.1f}));
  // The right strip of (0, 1) and the top strip of (1, 0) stop short of it.
  EXPECT_TRUE(HasBox(quads, {s, s + t, s + t, 2 * s}));
  // At full length this strip would start at x = 0.7; it starts at 0.84 because the inner piece
  // takes the first 0.14.
  EXPECT_TRUE(HasBox(quads, {s + t, 2 * s, s, s + t}));
}

TEST_F(SlotRendererTest, CornerContactKeptWithoutInsetsAndCutWithOne) {
  const float s = 0.7f, t = 0.14f;
  {
    SlotRenderer& r = MakeRenderer(0.2f);
    r.Rebuild(Cells({int2(0, 0), int2(1, 1)}));
    const host::Mesh& mesh = MeshOf(r);
    // One shared point: 7 cell vertices; (0, 0) gets 4 strips, 3 outer and 2
    // inner pieces, (1, 1) 4 strips and 3 outer pieces.
    EXPECT_EQ(mesh.vertexCount(), 7 + 16 * 4);
    const std::vector<Box> quads = Quads(mesh);
    // Each piece grows away from the corner of an empty cell: the one for the top-left corner of
    // (1, 0) lies above and to the left of the contact, the one for the bottom-right corner of (0,
    // 1) below and to the right.
    const Box left{s - t, s, s, s + t}, below{s, s + t, s - t, s};
    ASSERT_TRUE(HasBox(quads, left));
    ASSERT_TRUE(HasBox(quads, below));
    EXPECT_TRUE(RectNear(UV2Of(mesh, left), {0.1f, 0.5f, 0.1f, 0.1f}));   // iTR
    EXPECT_TRUE(RectNear(UV2Of(mesh, below), {0.2f, 0.5f, 0.1f, 0.1f}));  // iBL
    EXPECT_TRUE(HasBox(quads, {s, s + t, 0.0f, s - t}));  // right strip of (0, 0), shortened
    EXPECT_TRUE(HasBox(quads, {0.0f, s - t, s, s + t}));  // top strip of (0, 0), shortened
  }
  {
    SlotRenderer& r = MakeRenderer(0.2f);
    // One positive inset on any side is enough to cut the contact, even though the other three are
    // 0.
    r.offsetTop = 0.1f;
    r.Rebuild(Cells({int2(0, 0), int2(1, 1)}));
    const host::Mesh& mesh = MeshOf(r);
    EXPECT_EQ(mesh.vertexCount(), 8 + 16 * 4);
    // The contact point is split: (0, 0)'s corner moved down by the inset,
    // (1, 1)'s stays.
    ExpectNear(mesh.vertices()[7], s, s - 0.07f);
    // Only the first 8 vertices belong to cells. The contact's original point is vertex 3, kept by
    // (1, 1); the copy made for (0, 0) was appended as vertex 7.
    int atContact = 0;
    for (int i = 0; i < 8; ++i)
      if (std::abs(mesh.vertices()[i].x - s) < 1e-5f && std::abs(mesh.vertices()[i].y - s) < 1e-5f) ++atContact;
    EXPECT_EQ(atContact, 1);
    // Both cells now have their own outer corner there.
    const std::vector<Box> quads = Quads(mesh);
    // The outer piece of (0, 0) follows its lowered corner at y = 0.63, while that of (1, 1) still
    // hangs from 0.7.
    EXPECT_TRUE(HasBox(quads, {s, s + t, s - 0.07f, s - 0.07f + t}));
    EXPECT_TRUE(HasBox(quads, {s - t, s, s - t, s}));
  }
}

TEST_F(SlotRendererTest, RebuildIsRepeatableAndClearEmptiesTheCallersList) {
  SlotRenderer& r = MakeRenderer(0.2f);
  auto cells = Cells({int2(2, 3), int2(3, 3), int2(3, 4)});
  r.Rebuild(cells);
  // Taken by value, since the next Rebuild() refills this same mesh and a reference into it could
  // not show a change.
  const std::vector<host::Vector3> first = MeshOf(r).vertices();
  const std::vector<int> firstTriangles = MeshOf(r).triangles();
  r.Rebuild();
  EXPECT_EQ(MeshOf(r).vertices().size(), first.size());
  EXPECT_EQ(MeshOf(r).triangles(), firstTriangles);
  // Points are made afresh from the cell list each time, so nothing builds up and the positions
  // match exactly, without a tolerance.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(MeshOf(r).vertices()[i], first[i]);
  const host::Mesh* kept = r.mesh.get();
  r.Clear();
  EXPECT_TRUE(cells->empty());
  EXPECT_EQ(r.mesh.get(), kept);
  EXPECT_EQ(MeshOf(r).vertexCount(), 0);
  EXPECT_TRUE(MeshOf(r).triangles().empty());
}

TEST_F(SlotRendererTest, EmptyRegionGivesAnEmptyMeshAndTheProjectSetsTheCellSize) {
  SlotRenderer& r = MakeRenderer();
  r.Rebuild(Cells({}));
  EXPECT_EQ(MeshOf(r).vertexCount(), 0);
  // The cell size is read anew by each Rebuild(), so the same renderer picks up the project made
  // after its first build.
  host::GameObject::Create("Project").AddComponent<Project>().slot_offset = 2.0f;
  r.Rebuild(Cells({int2(1, 0)}));
  // Vertex 3 is the top-right corner of (1, 0): (2, 1) in cell units, which times 2 gives (4, 2).
  // Channel 0 stays in cell units whatever the size.
  ExpectNear(MeshOf(r).vertices()[3], 4.0f, 2.0f);
  ExpectNear(MeshOf(r).uv()[3], 2.0f, 1.0f);
}

TEST_F(SlotRendererTest, LookupsSwapCornersAndRefuseTheWrongSide) {
  SlotRenderer& r = MakeRenderer();
  EXPECT_EQ(&r.OuterCornerRect(Side::TopRight), &r.oBR);
  EXPECT_EQ(&r.OuterCornerRect(Side::BottomLeft), &r.oTL);
  EXPECT_EQ(&r.InnerCornerRect(Side::TopRight), &r.iTL);
  EXPECT_EQ(&r.InnerCornerRect(Side::BottomRight), &r.iBL);
  EXPECT_EQ(&r.BorderRect(Side::Top), &r.BT);
  r.sizeTop = 0.3f;
  EXPECT_FLOAT_EQ(r.BorderSize(Side::Top), 0.3f);
  EXPECT_FLOAT_EQ(r.BorderSize(Side::TopRight), 0.0f);
  // Null and diagonal sides are refused alike. ADD_FAILURE is reached only if the call returns, so
  // a missing throw cannot pass unnoticed.
  for (Side side : {Side::TopRight, Side::Null}) {
    try {
      r.BorderRect(side);
      ADD_FAILURE();
    } catch (const Kestav::GameCore::InvalidOperationError& e) {
      EXPECT_STREQ(e.what(), "The side is not straight");
    }
  }
  try {
    r.InnerCornerRect(Side::Left);
    ADD_FAILURE();
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "The side is straight");
  }
  EXPECT_THROW(r.OuterCornerRect(Side::Bottom), Kestav::GameCore::InvalidOperationError);
}

// Copies take the template's settings but never its cells or its mesh.
TEST_F(SlotRendererTest, CopiesOfATemplateBuildTheirOwnMesh) {
  host::RegisterRenderTypes(host::TypeRegistry::Main());
  host::GameObject& source = host::GameObject::CreateInScene("Cells", host::GameObject::kNoScene);
  source.AddComponent<host::MeshFilter>();
  source.AddComponent<host::MeshRenderer>();
  SlotRenderer& original = source.AddComponent<SlotRenderer>();
  original.sizeTop = 0.2f;
  original.sorting = {4, 2};
  original.oBR = {0.3f, 0.0f, 0.1f, 0.1f};
  original.Rebuild(Cells({int2(0, 0)}));
  SlotRenderer* copy = host::Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->sizeTop, 0.2f);
  EXPECT_EQ(copy->sorting, original.sorting);
  EXPECT_EQ(copy->oBR, original.oBR);
  // Each copy needs a list of its own; with a shared one, clearing a copy would empty the
  // original's region too.
  EXPECT_NE(copy->slots, original.slots);
  EXPECT_TRUE(copy->slots->empty());
  copy->Rebuild(Cells({int2(0, 0), int2(1, 0)}));
  EXPECT_NE(copy->mesh, original.mesh);
  // These are 4 cell vertices and 4 of the top strip: corner pieces need a thickness on both
  // adjoining sides, and only sizeTop is set. The copy's rebuild must not change this count.
  EXPECT_EQ(original.mesh->vertexCount(), 8);
  EXPECT_EQ(copy->meshHolder()->mesh(), copy->mesh);
}

}  // namespace
