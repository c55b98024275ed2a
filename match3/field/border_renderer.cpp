/*
 * Builds one flat mesh that draws border strips along grid lines and corner pieces where runs of
 * strips end, then hands it to the object's mesh filter and renderer. Rebuild with two lists
 * stores them and calls the plain Rebuild, which collects points and faces in cell units, numbers
 * the points, scales them by the slot spacing and fills the mesh. Clear empties the stored lists
 * and the mesh.
 */
#include "match3/field/border_renderer.h"

#include <algorithm>
#include <utility>

#include "host/core/game_object.h"
#include "host/core/log.h"

namespace {

using int2 = Kestav::GameCore::int2;

bool Contains(const std::vector<int2>& list, const int2& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

struct QuadCorner {
  float x, y;    // in cells
  float u, v;
};

// A face over four points of its own, appended in the given order as bl, br,
// tl, tr.
void AddQuad(std::vector<BorderRenderer::PointRef>& points, std::vector<BorderRenderer::Face>& faces,
             const QuadCorner (&c)[4]) {
  BorderRenderer::Face face;
  BorderRenderer::PointRef* slots[4] = {&face.bl, &face.br, &face.tl, &face.tr};
  for (int i = 0; i < 4; ++i) {
    auto p = std::make_shared<BorderRenderer::Point>(c[i].x, c[i].y);
    p->uv1 = host::Vector2(c[i].u, c[i].v);
    // The list and the face hold the same point, so the id given to it later in Rebuild is the one
    // the face reports.
    points.push_back(p);
    *slots[i] = std::move(p);
  }
  faces.push_back(std::move(face));
}

}  // namespace

// Looked up on first use and then kept; a failed lookup is tried again on the next call.
host::MeshFilter* BorderRenderer::meshHolder() {
  if (!_meshHolder) _meshHolder = host::Ref<host::MeshFilter>(GetComponent<host::MeshFilter>());
  return _meshHolder.get();
}

host::MeshRenderer* BorderRenderer::meshRenderer() {
  if (!_meshRenderer) _meshRenderer = host::Ref<host::MeshRenderer>(GetComponent<host::MeshRenderer>());
  return _meshRenderer.get();
}

void BorderRenderer::EnsureMesh() {
  if (!mesh) mesh = std::make_shared<host::Mesh>(gameObject().name() + "_BRMesh");
  // The mesh object is reused between builds, so the old geometry has to go before new data is
  // set.
  mesh->Clear();
}

void BorderRenderer::Rebuild(std::shared_ptr<std::vector<int2>> vertical,
                             std::shared_ptr<std::vector<int2>> horizontal) {
  // The caller's list is kept, not copied, so a later Clear empties it for the caller as well. A
  // null list becomes an empty one.
  verticalBorders = vertical ? std::move(vertical) : std::make_shared<std::vector<int2>>();
  horizontalBorders = horizontal ? std::move(horizontal) : std::make_shared<std::vector<int2>>();
  Rebuild();
}

void BorderRenderer::Clear() {
  verticalBorders->clear();
  horizontalBorders->clear();
  EnsureMesh();
  if (host::MeshFilter* holder = meshHolder())
    holder->SetMesh(mesh);
  else
    host::Log::Error("BorderRenderer: Clear: there is no mesh holder on " + gameObject().name());
}

void BorderRenderer::Rebuild() {
  const float s = SlotRenderer::SlotOffset();
  EnsureMesh();
  std::vector<PointRef> points;
  std::vector<Face> faces;

  // Strips: a quad of the given centre and size per entry.
  auto strip = [&](float cx, float cy, const host::Vector2& size, float u0, float u1, float vBottom, float vTop) {
    const float l = cx - size.x / 2, r = cx + size.x / 2, b = cy - size.y / 2, t = cy + size.y / 2;
    AddQuad(points, faces, {{l, b, u0, vBottom}, {r, b, u1, vBottom}, {l, t, u0, vTop}, {r, t, u1, vTop}});
  };
  if (vBorderScale.x != 0 && vBorderScale.y != 0) {
    // An entry covers the edge from (x, y) to (x, y + 1), hence the half cell added to y. Entry
    // (2, 3) with scale (0.2, 1) and no offset spans x 1.9 to 2.1 and y 3 to 4.
    for (const int2& c : *verticalBorders)
      strip(static_cast<float>(c.x) + vBorderOffset.x, static_cast<float>(c.y) + 0.5f + vBorderOffset.y,
            vBorderScale, vB.XMin(), vB.XMax(), 1 - vB.YMin(), 1 - vB.YMax());
  }
  // The horizontal strips map their rectangle with the opposite vertical sense.
  if (hBorderScale.x != 0 && hBorderScale.y != 0) {
    for (const int2& c : *horizontalBorders)
      strip(static_cast<float>(c.x) + 0.5f + hBorderOffset.x, static_cast<float>(c.y) + hBorderOffset.y,
            hBorderScale, hB.XMin(), hB.XMax(), 1 - hB.YMax(), 1 - hB.YMin());
  }

  // Corners at the free ends of the runs, each grid point once.
  if (corners && cornerScale.x != 0 && cornerScale.y != 0) {
    // Points where a run starts or stops. Horizontal entries (1, 0) and (2, 0) form one run with
    // ends (1, 0) and (3, 0); their shared point (2, 0) gets a corner only if a vertical run ends
    // there.
    std::vector<int2> ends;
    auto take = [&](const int2& p) {
      if (!Contains(ends, p)) ends.push_back(p);
    };
    const std::vector<int2>& h = *horizontalBorders;
    const std::vector<int2>& v = *verticalBorders;
    for (const int2& c : h) {
      if (!Contains(h, c - int2(1, 0))) take(c);
      // An entry reaches one cell further along its run, so its far end is the next grid point.
      if (!Contains(h, c + int2(1, 0))) take(c + int2(1, 0));
    }
    for (const int2& c : v) {
      if (!Contains(v, c - int2(0, 1))) take(c);
      if (!Contains(v, c + int2(0, 1))) take(c + int2(0, 1));
    }
    // Points in the order (left, top), (right, top), (left, bottom), (right,
    // bottom): the corner quads wind the other way round from the strips.
    for (const int2& c : ends) {
      const float cx = static_cast<float>(c.x) + cornerOffset.x, cy = static_cast<float>(c.y) + cornerOffset.y;
      const float l = cx - cornerScale.x / 2, r = cx + cornerScale.x / 2;
      const float b = cy - cornerScale.y / 2, t = cy + cornerScale.y / 2;
      AddQuad(points, faces,
              {{l, t, cR.XMin(), 1 - cR.YMin()},
               {r, t, cR.XMax(), 1 - cR.YMin()},
               {l, b, cR.XMin(), 1 - cR.YMax()},
               {r, b, cR.XMax(), 1 - cR.YMax()}});
    }
  }

  std::vector<host::Vector3> vertices;
  std::vector<host::Vector2> uv;
  vertices.reserve(points.size());
  uv.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Ids have to match the vertex order and be set before the faces are asked for theirs below.
    points[i]->id = static_cast<int>(i);
    // Scaling happens here, once, so offsets and sizes above are all in cells.
    vertices.emplace_back(points[i]->position.x * s, points[i]->position.y * s, 0.0f);
    uv.push_back(points[i]->uv1);
  }
  std::vector<int> triangles;
  triangles.reserve(faces.size() * 6);
  for (const Face& face : faces) {
    const auto ids = face.ids();
    triangles.insert(triangles.end(), ids.begin(), ids.end());
  }
  // Vertices go in before the triangles that index them, and normals come last because they are
  // computed from both.
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetUVs(0, std::move(uv));
  mesh->RecalculateNormals();

  if (host::MeshFilter* holder = meshHolder())
    holder->SetMesh(mesh);
  else
    host::Log::Error("BorderRenderer: Rebuild: there is no mesh holder on " + gameObject().name());
  host::MeshRenderer* renderer = meshRenderer();
  // The mesh is already with the holder at this point; without a renderer only the material and
  // sorting are left unset.
  if (renderer == nullptr) {
    host::Log::Error("BorderRenderer: Rebuild: there is no mesh renderer on " + gameObject().name());
    return;
  }
  renderer->SetSharedMaterial(material);
  renderer->SetSortingLayerID(sorting.layerID);
  renderer->SetSortingOrder(sorting.order);
}
