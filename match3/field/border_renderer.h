#pragma once

#include <memory>
#include <vector>

#include "core/int2.h"
#include "core/sorting_layer_and_order.h"
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "match3/field/slot_renderer.h"

// The walls between slots as one generated mesh of thin quads: a vertical
// strip on the left edge of every cell of `verticalBorders`, a horizontal
// strip on the bottom edge of every cell of `horizontalBorders`, and a small
// corner quad at every free end of a run of strips. One material, one texture
// channel; every quad shows one rectangle of the texture. Placed on the walls
// extension's object, which hands it the two lists.
class BorderRenderer : public host::Component {
 public:
  using int2 = Kestav::GameCore::int2;
  // The quad building blocks of the slot mesh; only uv1 is used here and
  // faces carry no sort number.
  using Point = SlotRenderer::Point;
  using PointRef = SlotRenderer::PointRef;
  using Face = SlotRenderer::Face;
  using Triangle = SlotRenderer::Triangle;

  std::shared_ptr<host::Mesh> mesh;
  std::shared_ptr<host::Material> material;
  Kestav::GameCore::SortingLayerAndOrder sorting;
  // Rebuild(vertical, horizontal) shares the caller's lists.
  std::shared_ptr<std::vector<int2>> verticalBorders = std::make_shared<std::vector<int2>>();
  std::shared_ptr<std::vector<int2>> horizontalBorders = std::make_shared<std::vector<int2>>();
  // Shifts and sizes, in cells.
  host::Vector2 vBorderOffset{0.0f, 0.0f};
  host::Vector2 vBorderScale{0.2f, 1.0f};
  host::Vector2 hBorderOffset{0.0f, 0.0f};
  host::Vector2 hBorderScale{1.0f, 0.2f};
  bool corners = true;
  host::Vector2 cornerOffset{0.0f, 0.0f};
  host::Vector2 cornerScale{0.2f, 0.2f};
  // Texture rectangles of the vertical strips, horizontal strips and corners.
  host::Rect vB, hB, cR;

  host::MeshFilter* meshHolder();
  host::MeshRenderer* meshRenderer();

  // Takes the caller's lists (null is taken as a new empty list), then rebuilds.
  void Rebuild(std::shared_ptr<std::vector<int2>> verticalBorders,
               std::shared_ptr<std::vector<int2>> horizontalBorders);
  void Rebuild();
  // Empties both lists and the mesh, and shows the empty mesh.
  void Clear();

 private:
  void EnsureMesh();

  host::Ref<host::MeshFilter> _meshHolder;
  host::Ref<host::MeshRenderer> _meshRenderer;
};
