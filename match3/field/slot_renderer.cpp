/*
 * Turns a list of grid cells into one mesh: a square per cell, plus edge strips and corner pieces
 * round the outline. Rebuild() runs steps that depend on each other: it makes and merges the cell
 * points, finds borders from the neighbour lists, applies the insets, places frame pieces from the
 * moved points, then numbers, sorts and uploads the result. Points and faces live for one rebuild;
 * the mesh, the cell list and the two looked-up components stay between calls.
 */
#include "match3/field/slot_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/errors.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "match3/session/project.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;

namespace {

bool Holds(const std::vector<Side>& sides, Side side) {
  return std::find(sides.begin(), sides.end(), side) != sides.end();
}

void Remove(std::vector<Side>& sides, Side side) {
  sides.erase(std::remove(sides.begin(), sides.end(), side), sides.end());
}

// A quad of four new points centred on (cx, cy), each with its atlas corner
// in channel 1.
std::shared_ptr<SlotRenderer::Face> MakePiece(int sortID, float cx, float cy, float w, float h, const host::Rect& r,
                                              std::vector<SlotRenderer::PointRef>& newPoints) {
  auto face = std::make_shared<SlotRenderer::Face>();
  face->sortID = sortID;
  auto corner = [&](float x, float y, float u, float v) {
    auto p = std::make_shared<SlotRenderer::Point>(x, y);
    p->uv2 = host::Vector2(u, v);
    // Piece points go to a list of their own and are never merged, because two pieces that meet at
    // one position need different atlas corners there.
    newPoints.push_back(p);
    return p;
  };
  face->bl = corner(cx - w / 2, cy - h / 2, r.XMin(), r.YMin());
  face->br = corner(cx + w / 2, cy - h / 2, r.XMax(), r.YMin());
  face->tl = corner(cx - w / 2, cy + h / 2, r.XMin(), r.YMax());
  face->tr = corner(cx + w / 2, cy + h / 2, r.XMax(), r.YMax());
  return face;
}

}  // namespace

// ---- Face --------------------------------------------------------------------

std::array<int, 6> SlotRenderer::Face::ids() const {
  // Reads all four corners and their ids, so the face must be complete and step 10 of Rebuild()
  // must have numbered its points. Points bl, br, tl, tr numbered 0 to 3 give 1, 0, 2, 2, 3, 1.
  const auto a = triangleA().ids();
  const auto b = triangleB().ids();
  return {a[0], a[1], a[2], b[0], b[1], b[2]};
}

SlotRenderer::PointRef SlotRenderer::Face::GetPoint(Side side) const {
  switch (side) {
    case Side::TopRight: return tr;
    case Side::TopLeft: return tl;
    case Side::BottomLeft: return bl;
    case Side::BottomRight: return br;
    default: return nullptr;
  }
}

std::vector<SlotRenderer::PointRef> SlotRenderer::Face::GetBorder(Side side) const {
  switch (side) {
    case Side::Right: return {br, tr};
    case Side::Top: return {tr, tl};
    case Side::Left: return {bl, tl};
    case Side::Bottom: return {bl, br};
    default: return {};
  }
}

// ---- Lookups -----------------------------------------------------------------

float SlotRenderer::SlotOffset() { return Project::SlotOffset(); }

float SlotRenderer::BorderSize(Side side) const {
  switch (side) {
    case Side::Right: return sizeRight;
    case Side::Top: return sizeTop;
    case Side::Left: return sizeLeft;
    case Side::Bottom: return sizeBottom;
    default: return 0.0f;
  }
}

const host::Rect& SlotRenderer::BorderRect(Side side) const {
  switch (side) {
    case Side::Right: return BR;
    case Side::Top: return BT;
    case Side::Left: return BL;
    case Side::Bottom: return BB;
    default: throw Kestav::GameCore::InvalidOperationError(kNotStraight);
  }
}

// Top and bottom exchanged: the piece at a top-right corner shows oBR.
const host::Rect& SlotRenderer::OuterCornerRect(Side side) const {
  switch (side) {
    case Side::TopRight: return oBR;
    case Side::TopLeft: return oBL;
    case Side::BottomLeft: return oTL;
    case Side::BottomRight: return oTR;
    default: throw Kestav::GameCore::InvalidOperationError(kStraight);
  }
}

// Left and right exchanged: the piece at a top-right corner shows iTL.
const host::Rect& SlotRenderer::InnerCornerRect(Side side) const {
  switch (side) {
    case Side::TopRight: return iTL;
    case Side::TopLeft: return iTR;
    case Side::BottomLeft: return iBR;
    case Side::BottomRight: return iBL;
    default: throw Kestav::GameCore::InvalidOperationError(kStraight);
  }
}

host::MeshFilter* SlotRenderer::meshHolder() {
  // The component is looked up on first use and kept. An empty result fails this test again on the
  // next call, so a component added later is still found.
  if (!_meshHolder) _meshHolder = host::Ref<host::MeshFilter>(GetComponent<host::MeshFilter>());
  return _meshHolder.get();
}

host::MeshRenderer* SlotRenderer::meshRenderer() {
  if (!_meshRenderer) _meshRenderer = host::Ref<host::MeshRenderer>(GetComponent<host::MeshRenderer>());
  return _meshRenderer.get();
}

// ---- Building ----------------------------------------------------------------

void SlotRenderer::EnsureMesh() {
  if (!mesh) mesh = std::make_shared<host::Mesh>(gameObject().name() + "_SRMesh");
  mesh->Clear();
}

void SlotRenderer::Rebuild(std::shared_ptr<std::vector<int2>> list) {
  slots = list ? std::move(list) : std::make_shared<std::vector<int2>>();
  Rebuild();
}

void SlotRenderer::Clear() {
  slots->clear();
  EnsureMesh();
  if (host::MeshFilter* holder = meshHolder())
    holder->SetMesh(mesh);
  else
    host::Log::Error("SlotRenderer: Clear: there is no mesh holder on " + gameObject().name());
}

void SlotRenderer::Rebuild() {
  const float s = SlotOffset();

  // 1.
  EnsureMesh();

  // 2. Cells, each with a face of four points of its own.
  std::vector<PointRef> points;
  std::vector<std::shared_ptr<Face>> faces;
  std::vector<std::shared_ptr<Border>> borders;
  std::vector<std::shared_ptr<Cell>> cells;  // in the order they were added
  std::unordered_map<int2, std::shared_ptr<Cell>> cellAt;
  const std::unordered_set<int2> region(slots->begin(), slots->end());
  for (const int2& coord : *slots) {
    if (cellAt.count(coord) != 0) {
      host::Log::Warning("SlotRenderer: Rebuild: the cell " + coord.ToString() + " is listed twice");
      continue;
    }
    auto cell = std::make_shared<Cell>();
    cell->coord = coord;
    // Faces are later sorted by rising sortID: higher rows come first, and within a row cells go
    // left to right. (0, 1) gives -100, (0, 0) gives 0 and (1, 0) gives 1. The row order holds
    // while columns differ by less than 100.
    cell->sortID = coord.x - 100 * coord.y;
    for (Side side : Utils::allSides)
      if (region.count(coord + side) != 0) cell->near.push_back(side);
    auto face = std::make_shared<Face>();
    face->sortID = cell->sortID;
    // Both edges are computed as index times s, not as x0 + s. The right edge of cell 0 and the
    // left edge of cell 1 are then the same product, 1 * s, and compare equal as exact map keys in
    // step 3.
    const float x0 = static_cast<float>(coord.x) * s, x1 = static_cast<float>(coord.x + 1) * s;
    const float y0 = static_cast<float>(coord.y) * s, y1 = static_cast<float>(coord.y + 1) * s;
    face->bl = std::make_shared<Point>(x0, y0);
    face->br = std::make_shared<Point>(x1, y0);
    face->tl = std::make_shared<Point>(x0, y1);
    face->tr = std::make_shared<Point>(x1, y1);
    points.insert(points.end(), {face->bl, face->br, face->tl, face->tr});
    faces.push_back(face);
    cell->face = face;
    cells.push_back(cell);
    cellAt.emplace(coord, cell);
  }

  // 3. One point per distinct position, so neighbouring cells share corners.
  {
    std::map<std::pair<float, float>, PointRef> byPosition;
    std::vector<PointRef> shared;
    // Swaps a reference for the one shared point at its position, creating that on first sight.
    // Points keep the order in which they are met: cells (0, 0) and (1, 0) give six, the second
    // adding only its two right-hand ones.
    auto unique = [&](PointRef& p) {
      auto key = std::make_pair(p->position.x, p->position.y);
      auto it = byPosition.find(key);
      if (it == byPosition.end()) {
        auto point = std::make_shared<Point>(p->position.x, p->position.y);
        shared.push_back(point);
        it = byPosition.emplace(key, point).first;
      }
      p = it->second;
    };
    for (PointRef& p : points) unique(p);
    for (auto& face : faces) {
      unique(face->bl);
      unique(face->br);
      unique(face->tl);
      unique(face->tr);
    }
    points = std::move(shared);
  }

  const bool anyInset = offsetLeft > 0 || offsetRight > 0 || offsetTop > 0 || offsetBottom > 0;
  const bool noInsets = offsetLeft == 0 && offsetRight == 0 && offsetTop == 0 && offsetBottom == 0;
  auto onlyDiagonal = [](const Cell& cell, Side diagonal, Side a, Side b) {
    return Holds(cell.near, diagonal) && !Holds(cell.near, a) && !Holds(cell.near, b);
  };

  // 4. With insets, cells touching only at a corner come apart.
  if (anyInset) {
    // Checking the two upper diagonals is enough: the lower cell of each contact finds it, and the
    // upper one would only find it again.
    for (auto& cell : cells) {
      if (onlyDiagonal(*cell, Side::TopRight, Side::Right, Side::Top)) {
        // The cell takes its own copy of the point while the diagonal neighbour keeps the shared
        // one, so the insets can move them apart. The copy joins points to get a vertex number.
        cell->face->tr = cell->face->tr->Clone();
        points.push_back(cell->face->tr);
        if (auto it = cellAt.find(cell->coord + Side::TopRight); it != cellAt.end())
          Remove(it->second->near, Side::BottomLeft);
        // Taking the contact out of both near lists lets step 5 give each cell an outer corner
        // here and keeps step 9 from shortening the strips.
        Remove(cell->near, Side::TopRight);
      }
      if (onlyDiagonal(*cell, Side::TopLeft, Side::Left, Side::Top)) {
        cell->face->tl = cell->face->tl->Clone();
        points.push_back(cell->face->tl);
        if (auto it = cellAt.find(cell->coord + Side::TopLeft); it != cellAt.end())
          Remove(it->second->near, Side::BottomRight);
        Remove(cell->near, Side::TopLeft);
      }
    }
  }

  // 5. Borders: free edges, outer corners (both straight neighbours free) and
  // inner corners (both taken).
  for (auto& cell : cells) {
    for (Side side : Utils::allSides) {
      if (Holds(cell->near, side)) continue;
      // For a diagonal this tests the two straight neighbours next to it. If just one is taken,
      // the outline runs straight past and needs no corner. In an L of (0, 0), (1, 0) and (0, 1),
      // cell (0, 0) lacks TopRight but has Right and Top, so it gets an inner corner; (1, 0) at
      // BottomLeft has Left but not Bottom and gets none. On a straight side the outer flag is not
      // read.
      const bool plus = Holds(cell->near, Utils::RotateSide(side, 1));
      if (!Utils::IsStraight(side) && plus != Holds(cell->near, Utils::RotateSide(side, -1))) continue;
      borders.push_back(std::make_shared<Border>(Border{cell, side, !plus}));
    }
  }

  // 6. Without insets a corner contact stays connected: two inner pieces meet
  // at the shared point, drawn in the empty cells beside it.
  if (noInsets) {
    // The made-up cell has one corner only and is not added to cells, so it draws no square. Its
    // border is diagonal, so step 8 reads that corner and steps 7 and 9 pass it by.
    auto phantom = [&](int2 coord, Side side, PointRef Face::*corner, const PointRef& p) {
      auto cell = std::make_shared<Cell>();
      cell->coord = coord;
      cell->face = std::make_shared<Face>();
      (*cell->face).*corner = p;
      borders.push_back(std::make_shared<Border>(Border{cell, side, false}));
    };
    for (auto& cell : cells) {
      if (onlyDiagonal(*cell, Side::TopRight, Side::Right, Side::Top)) {
        const PointRef p = cell->face->tr;
        // For cells (0, 0) and (1, 1) the point is the top-left corner of (1, 0) and the
        // bottom-right corner of (0, 1). Each piece extends outward from its corner and so lies in
        // the other empty cell.
        phantom(cell->coord + Side::Right, Side::TopLeft, &Face::tl, p);
        phantom(cell->coord + Side::Top, Side::BottomRight, &Face::br, p);
      }
      if (onlyDiagonal(*cell, Side::TopLeft, Side::Left, Side::Top)) {
        const PointRef p = cell->face->tl;
        phantom(cell->coord + Side::Left, Side::TopRight, &Face::tr, p);
        phantom(cell->coord + Side::Top, Side::BottomLeft, &Face::bl, p);
      }
    }
  }

  // 7. Insets: every point of a free edge moves in once per side.
  for (Side side : Utils::straightSides) {
    // Cells along one edge share points, and without this set a shared point would move once for
    // each cell. A new set per side lets a region corner move in x for one side and in y for
    // another.
    std::unordered_set<Point*> moved;
    for (const auto& border : borders) {
      if (border->side != side) continue;
      for (const PointRef& p : border->cell->face->GetBorder(side)) {
        if (!p || !moved.insert(p.get()).second) continue;
        switch (side) {
          case Side::Right: p->position.x -= s * offsetRight; break;
          case Side::Top: p->position.y -= s * offsetTop; break;
          case Side::Left: p->position.x += s * offsetLeft; break;
          default: p->position.y += s * offsetBottom; break;
        }
      }
    }
  }

  // 8. Corner pieces, outside the corner in the diagonal direction.
  std::vector<std::shared_ptr<Face>> newFaces;
  std::vector<PointRef> newPoints;
  for (Side d : Utils::slantedSides) {
    if (BorderSize(Utils::Horizontal(d)) == 0 || BorderSize(Utils::Vertical(d)) == 0) continue;
    const float w = (Utils::X(d) > 0 ? sizeRight : sizeLeft) * s;
    const float h = (Utils::Y(d) > 0 ? sizeTop : sizeBottom) * s;
    for (const auto& border : borders) {
      if (border->side != d) continue;
      const PointRef c = border->cell->face->GetPoint(d);
      if (!c) continue;
      const host::Rect& r = border->outer ? OuterCornerRect(d) : InnerCornerRect(d);
      // The centre lies half a piece outward, so the piece touches the corner with its inner tip.
      // With s = 0.7 and sizes of 0.2, a corner at (0.7, 0.7) gives the centre (0.77, 0.77) and a
      // quad from 0.7 to 0.84 both ways.
      const float cx = c->position.x + w * 0.5f * static_cast<float>(Utils::X(d));
      const float cy = c->position.y + h * 0.5f * static_cast<float>(Utils::Y(d));
      newFaces.push_back(MakePiece(border->cell->sortID, cx, cy, w, h, r, newPoints));
    }
  }

  // 9. Edge strips along the free edges (after the insets), shortened next to
  // a diagonal neighbour so that an inner corner leaves room for its piece.
  for (Side e : Utils::straightSides) {
    if (BorderSize(e) == 0) continue;
    for (const auto& border : borders) {
      if (border->side != e) continue;
      const std::vector<PointRef> edge = border->cell->face->GetBorder(e);
      const host::Vector3& p0 = edge[0]->position;
      const host::Vector3& p1 = edge[1]->position;
      const host::Rect& r = BorderRect(Utils::MirrorSide(e));
      const int ex = Utils::X(e), ey = Utils::Y(e);
      // Across the edge the size is the frame thickness, along it the edge's length after the
      // insets. The difference is taken absolute since GetBorder(Top) lists its right point first.
      const float w = ey == 0 ? (ex < 1 ? sizeLeft : sizeRight) * s : std::fabs(p0.x - p1.x);
      const float h = ex == 0 ? (ey < 1 ? sizeBottom : sizeTop) * s : std::fabs(p0.y - p1.y);
      float cx = (p0.x + p1.x) * 0.5f;
      float cy = (p0.y + p1.y) * 0.5f;
      if (e == Side::Top || e == Side::Bottom)
        cy += (ey >= 1 ? sizeTop : -sizeBottom) * s * 0.5f;
      else
        cx += (ex >= 1 ? sizeRight : -sizeLeft) * s * 0.5f;
      auto face = MakePiece(border->cell->sortID, cx, cy, w, h, r, newPoints);
      // One turn step from the edge is the diagonal at an end of the strip, two steps the side
      // which that end faces.
      for (int k : {-1, 1}) {
        if (!Holds(border->cell->near, Utils::RotateSide(e, k))) continue;
        const Side end = Utils::RotateSide(e, 2 * k);
        // The end moves in by the thickness of the frame along the diagonal cell, hence the
        // opposite side's size. In an L of (0, 0), (1, 0) and (0, 1), the top strip of (1, 0) runs
        // towards the right side of (0, 1), so with s = 0.7 and sizes of 0.2 its left end moves
        // from 0.7 to 0.84.
        for (const PointRef& p : face->GetBorder(end)) {
          switch (end) {
            case Side::Right: p->position.x -= s * sizeLeft; break;
            case Side::Top: p->position.y -= s * sizeBottom; break;
            case Side::Left: p->position.x += s * sizeRight; break;
            default: p->position.y += s * sizeTop; break;
          }
        }
      }
      newFaces.push_back(std::move(face));
    }
  }

  // 10. Assembly.
  faces.insert(faces.end(), newFaces.begin(), newFaces.end());
  for (const PointRef& p : points) p->uv2 = host::Vector2(-1.0f, 0.0f);
  points.insert(points.end(), newPoints.begin(), newPoints.end());
  std::vector<host::Vector3> vertices;
  std::vector<host::Vector2> uv1, uv2;
  vertices.reserve(points.size());
  uv1.reserve(points.size());
  uv2.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point& p = *points[i];
    // Taken from the final position, so an inset crops the fill pattern instead of squeezing it.
    p.uv1 = host::Vector2(p.position.x / s, p.position.y / s);
    p.id = static_cast<int>(i);
    vertices.push_back(p.position);
    uv1.push_back(p.uv1);
    uv2.push_back(p.uv2);
  }
  // The sort has to be stable: strips and corner pieces carry their cell's sortID, and equal ids
  // keep the build order of square, corner pieces, strips.
  std::stable_sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a->sortID < b->sortID; });
  std::vector<int> triangles;
  triangles.reserve(faces.size() * 6);
  for (const auto& face : faces) {
    const auto ids = face->ids();
    triangles.insert(triangles.end(), ids.begin(), ids.end());
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUVs(0, std::move(uv1));
  mesh->SetUVs(1, std::move(uv2));
  mesh->RecalculateNormals();

  if (host::MeshFilter* holder = meshHolder())
    holder->SetMesh(mesh);
  else
    host::Log::Error("SlotRenderer: Rebuild: there is no mesh holder on " + gameObject().name());
  host::MeshRenderer* renderer = meshRenderer();
  if (renderer == nullptr) {
    host::Log::Error("SlotRenderer: Rebuild: there is no mesh renderer on " + gameObject().name());
    return;
  }
  // Without the flag the renderer keeps the material it has, while the sorting values are written
  // either way.
  if (rewriteMaterial) renderer->SetSharedMaterial(material);
  renderer->SetSortingLayerID(sorting.layerID);
  renderer->SetSortingOrder(sorting.order);
}
