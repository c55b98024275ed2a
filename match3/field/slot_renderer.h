#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/int2.h"
#include "core/live_content.h"
#include "core/side.h"
#include "core/sorting_layer_and_order.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"

// The board's background: one generated mesh over a set of grid cells, a
// filled square per cell and, around the outline of the region, a frame of
// edge strips and corner pieces. Texture channel 0 runs in cell units (the
// fill pattern); channel 1 picks the frame pieces out of an atlas, (-1, 0)
// marking a cell vertex. The shape depends only on the cells and the numbers
// set on the template.
class SlotRenderer : public Kestav::GameCore::ILiveContent {
 public:
  using int2 = Kestav::GameCore::int2;
  using Side = Kestav::GameCore::Side;

  static constexpr const char* kNotStraight = "The side is not straight";
  static constexpr const char* kStraight = "The side is straight";

  // A vertex of one rebuild. Faces share points where cells meet.
  class Point {
   public:
    host::Vector3 position;
    int id = 0;
    host::Vector2 uv1;
    host::Vector2 uv2;

    Point() = default;
    Point(float x, float y) : position(x, y, 0.0f) {}
    std::shared_ptr<Point> Clone() const { return std::make_shared<Point>(*this); }
  };
  using PointRef = std::shared_ptr<Point>;

  class Triangle {
   public:
    PointRef a, b, c;
    std::array<int, 3> ids() const { return {a->id, b->id, c->id}; }
  };

  // A quad of two triangles; any corner may be missing (phantom faces).
  class Face {
   public:
    int sortID = 0;
    PointRef bl, br, tl, tr;

    Triangle triangleA() const { return {br, bl, tl}; }
    Triangle triangleB() const { return {tl, tr, br}; }
    std::array<int, 6> ids() const;
    // The corner point of a diagonal side; none for any other side.
    PointRef GetPoint(Side side) const;
    // The two points of a straight edge (Right: br, tr; Top: tr, tl; Left:
    // bl, tl; Bottom: bl, br); empty for any other side.
    std::vector<PointRef> GetBorder(Side side) const;
  };

  class Cell {
   public:
    int2 coord;
    std::shared_ptr<Face> face;
    // The directions in which the region has a neighbour cell.
    std::vector<Side> near;
    int sortID = 0;
  };

  // One side or corner of a cell that the frame covers.
  class Border {
   public:
    std::shared_ptr<Cell> cell;
    Side side = Side::Null;
    bool outer = false;
  };

  std::shared_ptr<host::Mesh> mesh;
  std::shared_ptr<host::Material> material;
  bool rewriteMaterial = false;
  Kestav::GameCore::SortingLayerAndOrder sorting;
  // The cells of the region. Rebuild(slots) shares the caller's list, so
  // later rebuilds and Clear work on it.
  std::shared_ptr<std::vector<int2>> slots = std::make_shared<std::vector<int2>>();
  // Insets of the region's outer edges and frame thickness, per side, in cells.
  float offsetLeft = 0, offsetRight = 0, offsetTop = 0, offsetBottom = 0;
  float sizeLeft = 0, sizeRight = 0, sizeTop = 0, sizeBottom = 0;
  // Atlas rectangles: outer corners, inner corners, edge strips.
  host::Rect oTL, oTR, oBL, oBR;
  host::Rect iTL, iTR, iBL, iBR;
  host::Rect BL, BR, BB, BT;

  host::MeshFilter* meshHolder();
  host::MeshRenderer* meshRenderer();

  // Takes the caller's list as the region (null is taken as a new empty
  // list), then rebuilds.
  void Rebuild(std::shared_ptr<std::vector<int2>> slots);
  // Rebuilds the mesh over `slots` and shows it.
  void Rebuild();
  // Empties `slots` and the mesh, and shows the empty mesh.
  void Clear();

  // The project's slot_offset: the world size of one cell (0.7 while no
  // project settings exist). The board meshes lay their cells out with it.
  static float SlotOffset();

  float BorderSize(Side side) const;
  // Throw InvalidOperationError (kNotStraight / kStraight) for the wrong kind of side.
  const host::Rect& BorderRect(Side side) const;
  const host::Rect& OuterCornerRect(Side side) const;
  const host::Rect& InnerCornerRect(Side side) const;

 private:
  void EnsureMesh();

  host::Ref<host::MeshFilter> _meshHolder;
  host::Ref<host::MeshRenderer> _meshRenderer;
};
