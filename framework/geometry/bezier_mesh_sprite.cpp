/*
 * Builds a band or a four-sided tube along a path of Bezier lines and answers questions about
 * places on it. RefreshLinesOrder gives each line its share of the path's 0 to 1 range, and
 * GetLineAt turns a position t into a line and a place on that line. Edits set dirty flags;
 * RefreshLines then settles the order, renews sample caches and rebuilds dirty lines. The geometry
 * ends up in one object per line or is joined into a single mesh. Neighbouring lines normally
 * share the point between them, so moving it moves both.
 */
#include "framework/geometry/bezier_mesh_sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "framework/geometry/unit_vector.h"
#include "framework/toolkit/toolkit_math.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"

namespace Zelvo::Visuals {

using host::Vector2;
using host::Vector3;
namespace Toolkit = Zelvo::Common::Toolkit;

// ---- the line ----

void BezierMeshSprite_Line::SetDirty() {
  IsDirty = true;
  IsCacheDirty = true;
  // Sprite is null until the line has been put into one; the line's own flags are set all the
  // same.
  if (Sprite != nullptr) Sprite->MarkModelsDirty();
}

void BezierMeshSprite_Line::OnLineIsCreatedInSprite(BezierMeshSprite* sprite, std::shared_ptr<Zelvo::Common::BezierPoint> p0,
                                                    std::shared_ptr<Zelvo::Common::BezierPoint> p1) {
  // Set before SetDirty, which passes the change on through this pointer.
  Sprite = sprite;
  P0 = std::move(p0);
  P1 = std::move(p1);
  SetCacheDirty();
  SetDirty();
}

// ---- path ----

void BezierMeshSprite::OnComponentIsLoading() {
  AnySprite::OnComponentIsLoading();
  LoadMesh();
}

void BezierMeshSprite::LoadMesh() {
  Up = Up.Magnitude() > 0.0f ? Up.Normalized() : Vector3(0.0f, 0.0f, -1.0f);
  // Covers an Up that has some length but still normalises to zero. Without a direction the cross
  // products in the model would give the path no width.
  if (Up == Vector3::Zero()) Up = Vector3(0.0f, 0.0f, -1.0f);
  areLinesOrderDirty = true;
  areLinesMeshDirty = true;
  lineObjectCounter = 1;
  LoadPoints(PointsDefined);
  if (IsCreatingAtStart) ConstructMesh();
}

// Ignores an index outside the path, so callers can pass index - 1 and index + 1 without checking
// for the ends.
void BezierMeshSprite::MarkLineDirty(int index) {
  if (index >= 0 && index < LinesNumber()) lines[static_cast<std::size_t>(index)]->SetDirty();
}

void BezierMeshSprite::LoadPoints(const std::vector<Point>& points) {
  DeleteLines();
  // A line needs two points, so a shorter list leaves the path empty.
  if (points.size() < 2) return;
  std::vector<PointRef> records;
  // The path works on copies: moving its points later leaves the given list as it was. Four points
  // become three lines, with each inner record shared by the lines on both sides.
  for (const Point& p : points) records.push_back(std::make_shared<Point>(p));
  AddLine(records[0], records[1], -1);
  for (std::size_t i = 2; i < records.size(); ++i) AddPoint(records[i], -1);
}

void BezierMeshSprite::AddLine(PointRef p0, PointRef p1, int index) {
  // Any index outside the path means the end.
  if (index < 0 || index >= LinesNumber()) index = LinesNumber();
  auto line = std::make_unique<BezierMeshSprite_Line>();
  line->OnLineIsCreatedInSprite(this, std::move(p0), std::move(p1));
  lines.insert(lines.begin() + index, std::move(line));
  areLinesOrderDirty = true;
  // The neighbours are rebuilt as well, since the new line changes what they join on to.
  MarkLineDirty(index - 1);
  MarkLineDirty(index + 1);
}

void BezierMeshSprite::AddPoint(PointRef p, int index) {
  // One point cannot make a line; the first two have to come in through AddLine.
  if (lines.empty()) return;
  if (index < 0 || index >= LinesNumber()) {
    AddLine(lines.back()->P1, std::move(p), -1);
    return;
  }
  // Puts the point in front of the line at index. With lines AB and BC, adding X at 1 turns AB
  // into AX and inserts XB, giving AX, XB, BC. At 0 there is no line to cut, and XA is simply put
  // in front.
  if (index > 0) {
    lines[static_cast<std::size_t>(index - 1)]->P1 = p;
    MarkLineDirty(index - 1);
  }
  MarkLineDirty(index);
  AddLine(p, lines[static_cast<std::size_t>(index)]->P0, index);
}

void BezierMeshSprite::DeleteLine(int lineIndex) {
  if (lines.empty()) return;
  // Any index outside the path means the last line.
  if (lineIndex < 0 || lineIndex >= LinesNumber()) lineIndex = LinesNumber() - 1;
  MarkLineDirty(lineIndex - 1);
  MarkLineDirty(lineIndex + 1);
  // The line holds a reference to its object, not ownership, so erasing the line would leave the
  // object in the scene.
  if (host::GameObject* o = lines[static_cast<std::size_t>(lineIndex)]->MeshObject.get()) host::Object::DestroyImmediate(o);
  // The neighbours keep their own end points. Taking BC out of AB, BC, CD leaves a gap, which
  // GetLineAt will not walk across.
  lines.erase(lines.begin() + lineIndex);
  areLinesOrderDirty = true;
  areLinesMeshDirty = true;
}

void BezierMeshSprite::DeleteLines() {
  for (const auto& line : lines)
    if (host::GameObject* o = line->MeshObject.get()) host::Object::DestroyImmediate(o);
  if (host::GameObject* layer = GetMeshLayer(false)) {
    // The children are gathered first, because destroying one shifts the indices of the rest. The
    // references are tested again below, as a child may be gone by its turn.
    std::vector<host::Ref<host::GameObject>> children;
    for (int i = 0; i < layer->transform().childCount(); ++i)
      children.emplace_back(&layer->transform().GetChild(i).gameObject());
    for (const auto& child : children)
      if (child) host::Object::DestroyImmediate(child.get());
  }
  lines.clear();
  areLinesOrderDirty = true;
  DeleteMesh();
}

BezierMeshSprite_Line* BezierMeshSprite::GetLine(int index) {
  // Negative indices count from the end: with three lines -1 gives the last, and -4 gives null.
  if (index < 0) index += LinesNumber();
  if (index < 0 || index >= LinesNumber()) return nullptr;
  return lines[static_cast<std::size_t>(index)].get();
}

BezierMeshSprite::Point* BezierMeshSprite::GetPointOfLine(int lineIndex, int pointIndexInLine) {
  if (lineIndex < 0 || lineIndex >= LinesNumber()) return nullptr;
  const auto& line = lines[static_cast<std::size_t>(lineIndex)];
  // Any index above 0 means the end point, all others the start point.
  return pointIndexInLine > 0 ? line->P1.get() : line->P0.get();
}

// ---- building ----

void BezierMeshSprite::ConstructMesh() {
  CreateMesh();
  RebuildShader(false);
  LoadComponent();
  OnAnySpriteIsChangedTransparency();
}

void BezierMeshSprite::CreateMesh() {
  // With no lines left this is the whole job, and the sprite stays without a mesh.
  DeleteMesh();
  if (lines.empty()) return;
  // The old layer went with its line objects: every line is built again.
  SetMeshDirty(true);
  host::GameObject* layer = GetMeshLayer(true);
  host::MeshFilter* filter = layer->GetComponent<host::MeshFilter>();
  if (filter == nullptr) filter = &layer->AddComponent<host::MeshFilter>();
  host::MeshRenderer* renderer = layer->GetComponent<host::MeshRenderer>();
  if (renderer == nullptr) renderer = &layer->AddComponent<host::MeshRenderer>();
  meshFilter = host::Ref<host::MeshFilter>(filter);
  meshRenderer = host::Ref<host::MeshRenderer>(renderer);
  ReloadRenderers();
  mesh = std::make_shared<host::Mesh>(layer->name() + "-mesh");
  if (DefaultMaterial) renderer->SetSharedMaterial(DefaultMaterial);
  // Comes last, because JoinLines needs the mesh and the filter reference set above.
  RefreshLines();
}

void BezierMeshSprite::DeleteMesh() {
  if (host::MeshFilter* filter = meshFilter.get()) filter->SetMesh(nullptr);
  mesh.reset();
  // GetMeshLayer falls back to the sprite's own object, which must not be destroyed here.
  if (host::GameObject* layer = GetMeshLayer(false); layer != nullptr && layer != &gameObject())
    host::Object::DestroyImmediate(layer);
}

// Falls back to the sprite's own object when no layer name is set, or when the layer is absent and
// may not be created. Callers therefore compare the result with gameObject() and need not expect
// null.
host::GameObject* BezierMeshSprite::GetMeshLayer(bool isCreatingIfNotFound) {
  if (MeshLayerName.empty()) return &gameObject();
  if (host::GameObject* found = Toolkit::FindChild(&gameObject(), MeshLayerName)) return found;
  if (!isCreatingIfNotFound) return &gameObject();
  host::GameObject& layer = host::GameObject::Create(MeshLayerName);
  Toolkit::SetParentAndReset(&layer, &transform());
  return &layer;
}

// Without areAllLines, clean lines keep their geometry and a joined mesh is merely put together
// again from it.
void BezierMeshSprite::SetMeshDirty(bool areAllLines) {
  areLinesMeshDirty = true;
  if (areAllLines)
    for (const auto& line : lines) line->SetDirty();
}

void BezierMeshSprite::RefreshLinesOrder() {
  if (!areLinesOrderDirty) return;
  areLinesOrderDirty = false;
  float sum = 0.0f;
  const int count = LinesNumber();
  for (int i = 0; i < count; ++i) {
    BezierMeshSprite_Line& line = *lines[static_cast<std::size_t>(i)];
    line.LineIndex = i;
    const Point& a = *line.P0;
    const Point& b = *line.P1;
    // Estimates the length by the two handles plus the distance between their tips. From (0,0,0)
    // to (3,0,0) with handles (1,0,0) and (-1,0,0) that is 1 + 1 + 1 = 3.
    const float length = ((a.P + a.HNext) - (b.P + b.HPrev)).Magnitude() + a.HNext.Magnitude() + b.HPrev.Magnitude();
    // T0 and T1 first hold running lengths and become shares of the whole in the second loop.
    // Lengths 3 and 1 end as 0 to 0.75 and 0.75 to 1.
    line.T0 = sum;
    sum += length;
    line.T1 = sum;
    // The added 2 keeps a line of no length at two steps, so the divisions by Resolution have
    // something to divide by. Length 3 at 4 per unit gives 14.
    const int resolution = static_cast<int>(std::ceil(length * ResolutionByUnit + 2.0f));
    if (resolution != line.Resolution) {
      line.Resolution = resolution;
      line.SetDirty();
    }
    const int cache = static_cast<int>(std::ceil(length * CacheResolutionByUnit + 2.0f));
    if (cache != line.CacheResolution) {
      line.CacheResolution = cache;
      line.SetCacheDirty();
    }
  }
  for (int i = 0; i < count; ++i) {
    BezierMeshSprite_Line& line = *lines[static_cast<std::size_t>(i)];
    // A path of coincident points has no length to share out.
    if (sum > 0.0f) {
      line.T0 /= sum;
      line.T1 /= sum;
    } else {
      line.T0 = line.T1 = 0.0f;
    }
    // The caps of a tube belong to its two ends. When an edit makes another line first or last,
    // that line has to be rebuilt with or without its cap.
    const bool first = i == 0, last = i == count - 1;
    if (first != line.HasFirstCoverInFaces || last != line.HasLastCoverInFaces) {
      line.HasFirstCoverInFaces = first;
      line.HasLastCoverInFaces = last;
      line.SetDirty();
    }
  }
}

void BezierMeshSprite::RefreshLines() {
  // Runs before the flag is tested, since a new resolution or a changed cap can make lines dirty.
  RefreshLinesOrder();
  if (!areLinesMeshDirty) return;
  areLinesMeshDirty = false;
  for (const auto& line : lines) {
    RefreshPointsAndTangentsCache(*line);
    RefreshLine(*line);
  }
  // Lines without objects of their own have only filled their lists so far; joining makes them
  // visible.
  if (!HasLineSeperatedMesh) JoinLines();
}

void BezierMeshSprite::RefreshPointsAndTangentsCache(BezierMeshSprite_Line& line) {
  // Sets CacheResolution and may mark the cache stale, so it must come before the test.
  RefreshLinesOrder();
  if (!line.IsCacheDirty) return;
  line.IsCacheDirty = false;
  const int n = line.CacheResolution;
  if (static_cast<int>(line.CachePoints.size()) < n) {
    // Grows with a fifth to spare, so 10 samples reserve 12 places, and never shrinks.
    // CacheResolution, not the vector size, tells how many entries are valid.
    line.CachePoints.assign(static_cast<std::size_t>(n * 120 / 100), Vector3::Zero());
    line.CacheTangents.assign(static_cast<std::size_t>(n * 120 / 100), Vector3::Zero());
  }
  for (int i = 0; i < n; ++i) {
    // Divides by n, so the samples stop one step short of T1: with four they lie at 0, 0.25, 0.5
    // and 0.75 of the line.
    const float t = line.T0 + (static_cast<float>(i) / n) * (line.T1 - line.T0);
    line.CachePoints[static_cast<std::size_t>(i)] = GetPointAt(t, 0.0f);
    line.CacheTangents[static_cast<std::size_t>(i)] = GetTangentAt(t, 0.0f);
  }
}

// Lays cross-sections of two vertices (band) or four (tube) along the line and joins each to the
// next with triangles. The lists are emptied first, so it can be run again on the same line.
void BezierMeshSprite::CreateModelAsBandOrCubic(BezierMeshSprite_Line& line) {
  line.Vertices.clear();
  line.UVs.clear();
  line.UVs2.clear();
  line.Faces.clear();
  line.Faces2.clear();
  line.Colors.clear();
  // The widest stretch of t that may pass without a cross-section: 20 gives 0.05. Without a forced
  // value it is 1, the whole path, and forces nothing.
  const float forcedStep = ResolutionForced > 1 ? 1.0f / ResolutionForced : 1.0f;
  const bool cubic = Type == Types::Cubic;
  const int ring = cubic ? 4 : 2;
  // Uses vertices 0 to 3 before they exist; the first cross-section is never skipped, so they will
  // be there.
  if (cubic && line.HasFirstCoverInFaces) line.Faces.insert(line.Faces.end(), {2, 1, 0, 0, 3, 2});
  const bool firstSet = Material() != nullptr;
  const bool secondSet = Material2 && IsUV2;
  float lastT = 0.0f;
  Vector3 lastTangent;
  int lastRing = 0;
  auto addUVs = [&](std::vector<Vector2>& uvs, const Vector2& o, const Vector2& s, const Vector2& v,
                    const Vector3& g, float t) {
    float u0 = 0.0f, u1 = 1.0f;
    if (v != Vector2(0.0f, 0.0f)) {
      const Vector2 flat = Vector2(g.x, g.y).Normalized();
      // For a unit vector v, the half-wide strip of texture slides with the heading. With v = (1,
      // 0), a path going right uses 0.5 to 1, going left 0 to 0.5, and going straight up 0.25 to
      // 0.75.
      u0 = (flat.x * v.x + flat.y * v.y + 1.0f) * 0.25f;
      u1 = u0 + 0.5f;
    }
    auto at = [&](float u) { return Vector2(u * s.x + o.x, t * s.y + o.y); };
    if (!cubic) {
      uvs.insert(uvs.end(), {at(u0), at(u1)});
      return;
    }
    // Shares the texture by side length, from corner 0 round to corner 2 both ways. For Size 3 by
    // 1 and the full range, uA is 0.75 and uB is 0.25, so wide and narrow sides are stretched
    // alike.
    const float uA = u0 + (u1 - u0) * Size.x / (Size.x + Size.y);
    const float uB = u0 + (u1 - u0) * Size.y / (Size.x + Size.y);
    uvs.insert(uvs.end(), {at(u0), at(uA), at(u1), at(uB)});
  };
  for (int i = 0; i <= line.Resolution; ++i) {
    const float t = line.T0 + (static_cast<float>(i) / line.Resolution) * (line.T1 - line.T0);
    const Vector3 p = GetPointAt(t, 0.0f);
    const Vector3 g = GetTangentAt(t, 0.0f);
    // Leaves out a cross-section where the path has hardly turned. The tangent is compared with
    // the last one kept, so a slow bend adds up until it counts. A ResolutionBendMin of 0.01
    // allows about 8 degrees. The first and last steps are always kept, so lines meet at their
    // joints.
    if (i > 0 && ResolutionBendMin > 0.0f && t - lastT <= forcedStep && i < line.Resolution &&
        Vector3::Dot(g, lastTangent) >= 1.0f - ResolutionBendMin)
      continue;
    lastT = t;
    lastTangent = g;
    const Vector3 s = GetSizeAt(t);
    // Points across the path, at right angles to Up. For Up (0, 0, -1), a heading of (1, 0, 0) and
    // width 2, it is (0, -2, 0), putting b one unit below p and a one above. A path running along
    // Up has no such direction and collapses to no width.
    const Vector3 side = Vector3::Cross(Up, g).Normalized() * s.x;
    const Vector3 a = p - side / 2.0f, b = p + side / 2.0f;
    const int c = static_cast<int>(line.Vertices.size());
    lastRing = c;
    if (!cubic) {
      line.Vertices.insert(line.Vertices.end(), {b, a});
    } else {
      const Vector3 d = Up * (s.y / 2.0f);
      line.Vertices.insert(line.Vertices.end(), {b + d, a + d, a - d, b - d});
    }
    if (IsColored) line.Colors.insert(line.Colors.end(), static_cast<std::size_t>(ring), GetColorAt(t));
    if (firstSet) addUVs(line.UVs, UVOffset, UVSize, UVOffsetByDirection, g, t);
    if (secondSet) addUVs(line.UVs2, UV2Offset, UV2Size, UV2OffsetByDirection, g, t);
    if (i == line.Resolution) continue;
    // The next cross-section that is kept, whichever step it comes from: skipped steps add no
    // vertices, and the final step is always kept.
    const int n = c + ring;
    line.Faces.insert(line.Faces.end(), {c + 1, n + 1, n, n, c, c + 1});
    // The same two triangles in reverse winding, which makes the band visible from behind.
    if (Type == Types::Band2Sided) line.Faces.insert(line.Faces.end(), {c + 1, n, n + 1, n, c + 1, c});
    if (cubic) {
      // The other three sides of the tube; the first was added above.
      line.Faces.insert(line.Faces.end(), {n + 2, n + 1, c + 1, c + 1, c + 2, n + 2, n + 3, c + 3, c, c, n, n + 3,
                                           c + 3, n + 3, n + 2, n + 2, c + 2, c + 3});
    }
  }
  if (cubic && line.HasLastCoverInFaces) {
    const int g = lastRing;
    // Wound the opposite way to the first cap, so that both face outwards.
    line.Faces.insert(line.Faces.end(), {g, g + 1, g + 2, g + 2, g + 3, g});
  }
}

namespace {

// The lists a line hands its mesh: with a second material on its own UVs the
// vertices (and their colours) are doubled, the copy carrying the second UVs.
void DoubleForSecondMaterial(BezierMeshSprite_Line& line, bool isColored) {
  const int count = static_cast<int>(line.Vertices.size());
  line.Vertices.insert(line.Vertices.end(), line.Vertices.begin(), line.Vertices.begin() + count);
  if (isColored) line.Colors.insert(line.Colors.end(), line.Colors.begin(), line.Colors.begin() + count);
  // Follows the order of the doubled vertices: first UVs for the originals, second UVs for the
  // copies.
  line.UVs.insert(line.UVs.end(), line.UVs2.begin(), line.UVs2.end());
  line.UVs2 = line.UVs;
  line.Faces2 = line.Faces;
  // Points the second triangles at the copies: with four original vertices, index 1 becomes 5.
  for (int& f : line.Faces2) f += count;
}

void FillMesh(host::Mesh& mesh, const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs,
              const std::vector<host::Color>* colors, const std::vector<int>& faces, const std::vector<int>* faces2) {
  mesh.Clear();
  // The second sub-mesh has to exist before triangles are given to it.
  mesh.SetSubMeshCount(faces2 != nullptr ? 2 : 1);
  mesh.SetVertices(vertices);
  mesh.SetUVs(0, uvs);
  if (faces2 != nullptr) mesh.SetUVs(1, uvs);
  if (colors != nullptr) mesh.SetColors(*colors);
  mesh.SetTriangles(faces, 0);
  if (faces2 != nullptr) mesh.SetTriangles(*faces2, 1);
  // Normals and bounds are worked out from the finished vertices and triangles, so these calls
  // stay last.
  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
}

}  // namespace

void BezierMeshSprite::RefreshLine(BezierMeshSprite_Line& line) {
  if (!line.IsDirty) return;
  line.IsDirty = false;
  CreateModelAsBandOrCubic(line);
  // Works on freshly built lists; run twice on the same ones it would double them again.
  if (Material2 && IsUV2) DoubleForSecondMaterial(line, IsColored);
  // In joined mode the filled lists are all that is needed, as JoinLines collects them.
  if (!HasLineSeperatedMesh) return;
  // Goes up on every rebuild, even when the object already exists, so the number in a name is not
  // the line's index.
  const int number = lineObjectCounter++;
  host::GameObject* object = line.MeshObject.get();
  if (object == nullptr) {
    host::GameObject* layer = GetMeshLayer(true);
    object = Toolkit::CreateObjectAndReset(nullptr, gameObject().name() + "-line-" + std::to_string(number),
                                           &layer->transform());
  } else {
    object = Toolkit::CreateObjectAndReset(object, object->name());
  }
  line.MeshObject = host::Ref<host::GameObject>(object);
  // Filter and renderer references are set together, so testing one is enough.
  if (!line.MeshFilter) {
    host::MeshFilter* filter = object->GetComponent<host::MeshFilter>();
    line.MeshFilter = host::Ref<host::MeshFilter>(filter != nullptr ? filter : &object->AddComponent<host::MeshFilter>());
    host::MeshRenderer* renderer = object->GetComponent<host::MeshRenderer>();
    line.MeshRenderer =
        host::Ref<host::MeshRenderer>(renderer != nullptr ? renderer : &object->AddComponent<host::MeshRenderer>());
  }
  if (Material2)
    line.MeshRenderer->SetSharedMaterials({Material(), Material2});
  else
    line.MeshRenderer->SetSharedMaterial(Material());
  line.Mesh = std::make_shared<host::Mesh>(object->name() + "-mesh");
  // With UVs of its own the second material draws the copied vertices; without them it draws the
  // same triangles once more.
  const std::vector<int>* second = Material2 ? (IsUV2 ? &line.Faces2 : &line.Faces) : nullptr;
  FillMesh(*line.Mesh, line.Vertices, line.UVs, IsColored ? &line.Colors : nullptr, line.Faces, second);
  line.MeshFilter->SetMesh(line.Mesh);
}

void BezierMeshSprite::JoinLines() {
  // There is no mesh before CreateMesh, nor after DeleteMesh.
  if (!mesh) return;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<host::Color> colors;
  std::vector<int> faces, faces2;
  for (const auto& line : lines) {
    // Each line counts its vertices from 0, so its indices move up by what is already collected.
    // After a line of 6 vertices, index 0 of the next becomes 6.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), line->Vertices.begin(), line->Vertices.end());
    uvs.insert(uvs.end(), line->UVs.begin(), line->UVs.end());
    colors.insert(colors.end(), line->Colors.begin(), line->Colors.end());
    for (int f : line->Faces) faces.push_back(f + base);
    for (int f : (IsUV2 ? line->Faces2 : line->Faces)) faces2.push_back(f + base);
  }
  if (host::MeshRenderer* renderer = meshRenderer.get(); renderer != nullptr && Material2)
    renderer->SetSharedMaterials({Material(), Material2});
  FillMesh(*mesh, vertices, uvs, IsColored ? &colors : nullptr, faces, Material2 ? &faces2 : nullptr);
  if (host::MeshFilter* filter = meshFilter.get()) filter->SetMesh(mesh);
}

void BezierMeshSprite::CreateHandles(float handleRatio, bool isOnlyOnDirtyLines) {
  if (handleRatio < 0.0f) handleRatio = HandleRatio;
  const int count = LinesNumber();
  for (int i = 0; i < count; ++i) {
    BezierMeshSprite_Line& line = *lines[static_cast<std::size_t>(i)];
    if (isOnlyOnDirtyLines && !line.IsDirty) continue;
    line.SetDirty();
    // Lines count as joined when their end points lie at exactly the same position, even if they
    // are separate point records.
    BezierMeshSprite_Line* prev = i > 0 && lines[i - 1]->P1->P == line.P0->P ? lines[i - 1].get() : nullptr;
    BezierMeshSprite_Line* next =
        i + 1 < count && lines[i + 1]->P0->P == line.P1->P ? lines[i + 1].get() : nullptr;
    Point& p0 = *line.P0;
    Point& p1 = *line.P1;
    if (next != nullptr) {
      const Vector3 a = p0.P - p1.P, b = next->P1->P - p1.P;
      // Direction through the joint, from the previous point towards the next one. For (0,0),
      // (2,0), (2,4) it is (0.71, 0.71); with ratio 0.5 the handles are (-0.71, -0.71) and (1.41,
      // 1.41). Both lie on one line, so the path passes without a corner, each as long as its own
      // side asks.
      const Vector3 w = (b.Normalized() - a.Normalized()).Normalized();
      p1.HPrev = w * a.Magnitude() * -handleRatio;
      p1.HNext = w * b.Magnitude() * handleRatio;
    }
    if (prev != nullptr) {
      // The lines run in path order, so the previous one has already worked out this joint.
      // Copying covers joints made of two separate records.
      p0.HPrev = prev->P1->HPrev;
      p0.HNext = prev->P1->HNext;
    }
    if (next == nullptr && prev != nullptr) {
      Vector3 along, rest;
      // The open end has no neighbour to take a direction from, so it mirrors the handle at the
      // other end: the part along the chord is reversed, the rest kept. Along x, (1, 2) becomes
      // (-1, 2), which gives a symmetric arc.
      Toolkit::GetPP3(along, rest, p0.HNext, (p1.P - p0.P).Normalized());
      p1.HPrev = rest - along;
      p1.HNext = Vector3::Zero();
    }
    if (prev == nullptr && next != nullptr) {
      Vector3 along, rest;
      // The same mirroring for the start of the path, taken from the handle at the line's end.
      Toolkit::GetPP3(along, rest, p1.HPrev, (p1.P - p0.P).Normalized());
      p0.HNext = rest - along;
      p0.HPrev = Vector3::Zero();
    }
    if (prev == nullptr && next == nullptr) {
      // A line on its own stays straight, with both handles on its chord.
      const Vector3 d = p1.P - p0.P;
      p0.HPrev = p1.HNext = Vector3::Zero();
      p0.HNext = d * handleRatio;
      p1.HPrev = d * -handleRatio;
    }
  }
  // Handles count towards the estimated lengths, so the shares of t must be worked out again.
  areLinesOrderDirty = true;
}

// ---- queries ----

bool BezierMeshSprite::GetLineAt(int& lineIndex, float& tLine, float t, float offset) {
  RefreshLinesOrder();
  lineIndex = -1;
  tLine = 0.0f;
  if (lines.empty()) return false;
  const float u = host::Mathf::Clamp01(t);
  int index = -1;
  // Where two lines meet, the earlier one is taken, at its end.
  for (int i = 0; i < LinesNumber() && index < 0; ++i)
    if (lines[i]->T0 <= u && u <= lines[i]->T1) index = i;
  // Rounding can leave the last T1 just below 1. A t beyond it then counts as the end of the last
  // line.
  float a = host::Mathf::Clamp01((index < 0 ? 1.0f : u) + offset);
  if (index < 0) index = LinesNumber() - 1;
  while (a < lines[index]->T0) {
    if (index == 0 || lines[index - 1]->P1->P != lines[index]->P0->P) {
      a = lines[index]->T0;
      break;
    }
    --index;
  }
  while (a > lines[index]->T1) {
    if (index == LinesNumber() - 1 || lines[index + 1]->P0->P != lines[index]->P1->P) {
      a = lines[index]->T1;
      break;
    }
    ++index;
  }
  const BezierMeshSprite_Line& line = *lines[index];
  lineIndex = index;
  // The end tests come first, so a line of no length never reaches the division.
  if (a >= line.T1)
    tLine = 1.0f;
  else if (a <= line.T0 || line.T1 <= line.T0)
    tLine = 0.0f;
  else
    tLine = host::Mathf::Clamp01((a - line.T0) / (line.T1 - line.T0));
  return true;
}

// Does not check the index, which has to come from GetLineAt or be known to be valid.
Vector3 BezierMeshSprite::PointOfLine(int index, float tLine) const {
  const BezierMeshSprite_Line& line = *lines[static_cast<std::size_t>(index)];
  return line.P0->GetPointAtTime(tLine, line.P1.get());
}

Vector3 BezierMeshSprite::GetPointAt(float t, float offset) {
  int index = 0;
  float tLine = 0.0f;
  if (!GetLineAt(index, tLine, t, offset)) return Vector3::Zero();
  return PointOfLine(index, tLine);
}

Vector3 BezierMeshSprite::GetWorldPointAt(float t) { return transform().TransformPoint(GetPointAt(t, 0.0f)); }

// Takes the direction between the points one step before and one step after t. At the open ends of
// the path one of the two is clamped to t itself, so the handle there is used when it has length.
// A step of zero or less stands for TangentStep, and 0.1 is the upper limit.
Vector3 BezierMeshSprite::GetTangentAt(float t, float step) {
  if (lines.empty()) return Vector3::Zero();
  if (step <= 0.0f) step = TangentStep;
  step = std::min(step, 0.1f);
  int la = 0, lb = 0, lc = 0;
  float r = 0.0f, rb = 0.0f, rc = 0.0f;
  GetLineAt(la, r, t, 0.0f);
  if (!GetLineAt(lb, rb, t - step, 0.0f)) lb = la, rb = 0.0f;
  const BezierMeshSprite_Line& a = *lines[la];
  if (lb == la && r <= 0.0f) {
    if (a.P0->HNext != Vector3::Zero()) return a.P0->HNext.Normalized();
    // A handle pointing back gives the heading when reversed.
    if (a.P0->HPrev != Vector3::Zero()) return -a.P0->HPrev.Normalized();
  }
  if (!GetLineAt(lc, rc, t + step, 0.0f)) lc = la, rc = 1.0f;
  if (lc == la && r >= 1.0f) {
    if (a.P1->HNext != Vector3::Zero()) return a.P1->HNext.Normalized();
    if (a.P1->HPrev != Vector3::Zero()) return -a.P1->HPrev.Normalized();
  }
  return ExactUnit(PointOfLine(lc, rc) - PointOfLine(lb, rb));
}

Vector3 BezierMeshSprite::GetSizeAt(float t) {
  int index = 0;
  float tLine = 0.0f;
  if (!GetLineAt(index, tLine, t, 0.0f)) return Vector3::One();
  const BezierMeshSprite_Line& line = *lines[index];
  const float k = Toolkit::GetSmoothRatio(tLine);
  // The blended size of the two points is multiplied, component by component, by the size of the
  // whole sprite.
  return Vector3::Scale(Vector3::Lerp(line.P0->Size, line.P1->Size, k), Size);
}

host::Color BezierMeshSprite::GetColorAt(float t) {
  int index = 0;
  float tLine = 0.0f;
  if (!GetLineAt(index, tLine, t, 0.0f)) return host::Color::White();
  const BezierMeshSprite_Line& line = *lines[index];
  const float k = Toolkit::GetSmoothRatio(tLine);
  // The sprite's own colour tints the blend, so its transparency applies to the whole path.
  return host::Color::Lerp(line.P0->Color, line.P1->Color, k) * AnySprite::Color();
}

// The way back from GetLineAt: on a line covering 0.5 to 1, tLine 0.2 gives 0.6. Any index outside
// the path means the last line.
float BezierMeshSprite::GetTimeAt(int lineIndex, float tLine) {
  RefreshLinesOrder();
  if (lines.empty()) return 0.0f;
  if (lineIndex < 0 || lineIndex >= LinesNumber()) lineIndex = LinesNumber() - 1;
  const BezierMeshSprite_Line& line = *lines[lineIndex];
  return line.T0 + host::Mathf::Clamp01(tLine) * (line.T1 - line.T0);
}

// Tries every cached sample and returns the t of the smallest measure, or -1 without lines. The
// answer is one of the samples, so it is as fine as CacheResolutionByUnit makes it. On a tie the
// earliest place on the path wins.
template <class Measure>
float BezierMeshSprite::Nearest(Measure measure) {
  if (lines.empty()) return -1.0f;
  RefreshLinesOrder();
  float best = std::numeric_limits<float>::infinity(), bestT = -1.0f;
  for (const auto& line : lines) {
    RefreshPointsAndTangentsCache(*line);
    for (int i = 0; i < line->CacheResolution; ++i) {
      const float m = measure(line->CachePoints[static_cast<std::size_t>(i)]);
      if (m < best) {
        best = m;
        bestT = line->T0 + static_cast<float>(i) / line->CacheResolution * (line->T1 - line->T0);
      }
    }
  }
  return bestT;
}

float BezierMeshSprite::GetNearestToPoint(const Vector3& point) {
  // Squared distances sort in the same order as real ones and save the square root.
  return Nearest([&](const Vector3& c) { return (c - point).SqrMagnitude(); });
}

float BezierMeshSprite::GetNearestToWorldPoint(const Vector3& point) {
  // The search runs in local space, so distances are compared in local units.
  return GetNearestToPoint(transform().InverseTransformPoint(point));
}

float BezierMeshSprite::GetNearestToPlane(const Vector3& point, const Vector3& normal, bool isOnPlane) {
  return Nearest([&](const Vector3& c) {
    // The normal must have length 1 for d to be a distance. From the origin with normal (0,0,1),
    // the sample (3,4,5) has d = 5. On the plane it becomes (3,4,0) and measures 25; otherwise the
    // 5 itself counts.
    const float d = Vector3::Dot(c - point, normal);
    return isOnPlane ? (c - normal * d - point).SqrMagnitude() : std::fabs(d);
  });
}

float BezierMeshSprite::GetNearestToWorldPlane(const Vector3& point, const Vector3& normal, bool isOnPlane) {
  return GetNearestToPlane(transform().InverseTransformPoint(point), normal, isOnPlane);
}

void BezierMeshSprite::MovePoints(const Vector3& offset) {
  // Brings the caches up to date while the points are still in the old place, so that adding the
  // offset to each sample keeps them right.
  for (const auto& line : lines) RefreshPointsAndTangentsCache(*line);
  // A joint belongs to two lines; the set makes sure it is moved once. Handles are relative to
  // their point and need no change.
  std::set<Point*> moved;
  for (const auto& line : lines) {
    for (Point* p : {line->P0.get(), line->P1.get()})
      if (moved.insert(p).second) p->P += offset;
    for (Vector3& c : line->CachePoints) c += offset;
    // A line with its own object is moved through its transform and keeps its mesh. Otherwise the
    // vertices are shifted and joined again below.
    if (host::GameObject* o = line->MeshObject.get())
      o->transform().SetLocalPosition(o->transform().localPosition() + offset);
    else
      for (Vector3& v : line->Vertices) v += offset;
  }
  if (!HasLineSeperatedMesh) JoinLines();
}

void RegisterBezierMeshSpriteTypes(host::TypeRegistry& registry) {
  using Zelvo::Common::BezierPoint;
  // The point type may already be registered from elsewhere, and is not registered a second time.
  if (registry.Find(typeid(BezierPoint)) == nullptr) {
    host::Reflect<BezierPoint>(registry, "BezierPoint")
        .Field("P", &BezierPoint::P)
        .Field("HPrev", &BezierPoint::HPrev)
        .Field("HNext", &BezierPoint::HNext)
        .Field("Color", &BezierPoint::Color)
        .Field("Size", &BezierPoint::Size);
  }
  using B = BezierMeshSprite;
  // Registered ahead of the class that has a field of this type.
  host::RegisterEnum<B::Types>(registry, "BezierMeshSprite.Types",
                               {{"Band", B::Types::Band}, {"Band2Sided", B::Types::Band2Sided}, {"Cubic", B::Types::Cubic}});
  // The names are plain strings, so renaming a member does not change the name it is registered
  // under.
  host::Reflect<B>(registry, "BezierMeshSprite", "AnySprite")
      .Field("PointsDefined", &B::PointsDefined)
      .Field("Type", &B::Type)
      .Field("TangentStep", &B::TangentStep)
      .Field("Up", &B::Up)
      .Field("Size", &B::Size)
      .Field("ResolutionByUnit", &B::ResolutionByUnit)
      .Field("ResolutionBendMin", &B::ResolutionBendMin)
      .Field("ResolutionForced", &B::ResolutionForced)
      .Field("UVOffset", &B::UVOffset)
      .Field("UVSize", &B::UVSize)
      .Field("UVOffsetByDirection", &B::UVOffsetByDirection)
      .Field("Material2", &B::Material2)
      .Field("IsUV2", &B::IsUV2)
      .Field("UV2Offset", &B::UV2Offset)
      .Field("UV2Size", &B::UV2Size)
      .Field("UV2OffsetByDirection", &B::UV2OffsetByDirection)
      .Field("IsColored", &B::IsColored)
      .Field("HandleRatio", &B::HandleRatio)
      .Field("CacheResolutionByUnit", &B::CacheResolutionByUnit)
      .Field("HasLineSeperatedMesh", &B::HasLineSeperatedMesh)
      .Field("MeshLayerName", &B::MeshLayerName)
      .Field("IsCreatingAtStart", &B::IsCreatingAtStart);
}

}  // namespace Zelvo::Visuals
