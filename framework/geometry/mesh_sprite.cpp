/*
 * Builds a sprite's mesh from a list of texel points, a sphere patch, or quads and triangles added
 * by hand. Each build follows the same path: PrepareMeshForCreating finds or adds the components
 * and empties the working lists, the shape fills them, and FinishMesh applies the visible side and
 * copies them into the mesh. The lists stay filled afterwards, so vertices can be moved in place
 * and sent again with RefreshMeshVertices. The circle and band makers only work out texels and
 * UVs, then go through CreateMesh.
 */
#include "framework/geometry/mesh_sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

namespace Zelvo::Visuals {


using host::Vector2;
using host::Vector3;
using host::Vector4;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void MeshSprite::OnComponentIsLoading() {
  AnySprite::OnComponentIsLoading();
  LoadMesh();
}

// Undoes loading in reverse, so the mesh is let go before the base class shuts down.
void MeshSprite::OnComponentIsDestroying() {
  DeleteMesh();
  AnySprite::OnComponentIsDestroying();
}

void MeshSprite::LoadMesh() {
  // CreateMesh divides by this value, so zero and negative values become 1 first.
  if (TexelsPerUnit <= 0.0f) TexelsPerUnit = 1.0f;
  if (IsCreatingAtStart) CreateMesh();
}

// Adds to the list that FinishMesh will read, so HasComplexUVs must not change in between. The
// second set gets a zero entry each time to stay as long as the first.
void MeshSprite::AddUV(const Vector2& uv) {
  if (HasComplexUVs) {
    uv1s.emplace_back(uv.x, uv.y, 0.0f, 0.0f);
    uv2s.emplace_back(0.0f, 0.0f, 0.0f, 0.0f);
  } else {
    uvs.push_back(uv);
  }
}

// Turns the texel points into vertices, UVs and triangles according to FaceType. With fewer than
// three points it returns before touching anything, so an earlier mesh stays.
void MeshSprite::CreateMesh() {
  // VerticesScale has only two axes, so its x also serves as the depth radius.
  if (FaceType == FaceTypes::Sphere) {
    CreateSphere(SphereHorizontalAngle.RangeMin, SphereHorizontalAngle.RangeMax, SphereHorizontalResolution,
                 SphereVerticalAngle.RangeMin, SphereVerticalAngle.RangeMax, SphereVerticalResolution,
                 Vector3(VerticesScale.x, VerticesScale.y, VerticesScale.x), VerticesOffset, TexelsOffset,
                 TexelsScale, SphereUVIsFlat);
    return;
  }
  const int n = static_cast<int>(Texels.size());
  if (n < 3) return;
  // Has to come before the texture lookup, because a newly added renderer gets its material here.
  PrepareMeshForCreating();

  Vector2 textureSize(1.0f, 1.0f);
  // The texture set on the shader wins over the material's main texture; with neither, the size
  // stays 1 by 1.
  std::shared_ptr<host::Texture2D> texture = GetShaderTex(ShaderProps::MainTex);
  if (!texture) {
    if (std::shared_ptr<host::Material> material = Material()) texture = material->mainTexture();
  }
  if (texture) textureSize = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // A positive TextureSizeForTexels replaces the real size, each axis by itself.
  const float w = TextureSizeForTexels.x > 0.0f ? TextureSizeForTexels.x : textureSize.x;
  const float h = TextureSizeForTexels.y > 0.0f ? TextureSizeForTexels.y : textureSize.y;

  Vector2 lo = Texels.front(), hi = Texels.front();
  for (const Vector2& t : Texels) {
    lo = Vector2(std::min(lo.x, t.x), std::min(lo.y, t.y));
    hi = Vector2(std::max(hi.x, t.x), std::max(hi.y, t.y));
  }
  // Pivot is a fraction of the points' bounding box: 0.5, 0.5 is its centre, and y = 0 the edge
  // with the smallest texel y.
  const Vector2 p(lo.x + (hi.x - lo.x) * Pivot.x, lo.y + (hi.y - lo.y) * Pivot.y);
  for (int i = 0; i < n; ++i) {
    // Texel y runs down and mesh y up, so dy is subtracted below. With texels from 0 to 100, a
    // centred pivot, 100 texels per unit, unit scale and no offset, texel (100, 0) gives dx = 50,
    // dy = -50 and the vertex (0.5, 0.5).
    const float dx = Texels[i].x - p.x, dy = Texels[i].y - p.y;
    vertices.emplace_back(dx / TexelsPerUnit * VerticesScale.x + VerticesOffset.x,
                          VerticesOffset.y - dy / TexelsPerUnit * VerticesScale.y, VerticesOffset.z);
    // Given UVs serve the first points; the rest are worked out from the texels, scaled about the
    // pivot and flipped in y. With unit scale and no offset, texel (100, 0) of a 100 by 100
    // texture gets (1, 1).
    if (i < static_cast<int>(UVs.size())) {
      AddUV(UVs[i]);
    } else {
      AddUV(Vector2((dx * TexelsScale.x + p.x + TexelsOffset.x) / w,
                    1.0f - (dy * TexelsScale.y + p.y + TexelsOffset.y) / h));
    }
    if (HasColorOnVertices) colors.push_back(host::Color());
  }
  if (HasColorOnVertices) std::fill(colors.begin(), colors.end(), AnySprite::Color());

  switch (FaceType) {
    // Zigzags between the two ends of the outline instead of fanning from one corner, keeping the
    // winding. Five points give (0, 1, 4), (1, 3, 4), (1, 2, 3): always n - 2 triangles.
    case FaceTypes::Convex: {
      int k = 1, j = n - 1;
      while (true) {
        triangles.insert(triangles.end(), {k - 1, k, j});
        --j;
        if (j <= k) break;
        triangles.insert(triangles.end(), {k, j, j + 1});
        ++k;
        if (j <= k) break;
      }
      break;
    }
    // The points are already listed three to a triangle; one or two left over are ignored.
    case FaceTypes::Concave:
      for (int i = 0; i + 2 < n; i += 3) triangles.insert(triangles.end(), {i, i + 1, i + 2});
      break;
    // Points come in pairs, one from each rim, and each pair is joined to the next. Four points
    // give (1, 0, 2) and (1, 2, 3).
    case FaceTypes::Band:
      for (int i = 1; i - 1 < n; i += 2) {
        if (i + 1 < n) triangles.insert(triangles.end(), {i, i - 1, i + 1});
        if (i + 2 < n) triangles.insert(triangles.end(), {i, i + 1, i + 2});
      }
      break;
    case FaceTypes::Sphere: break;
  }
  FinishMesh();
}

void MeshSprite::ConstructMesh() {
  CreateMesh();
  RebuildShader(false);
  RefreshPainters();
}

// Only the mesh goes; the filter and renderer components stay for the next build, which makes a
// new mesh.
void MeshSprite::DeleteMesh() {
  if (host::MeshFilter* filter = meshFilter.get()) filter->SetMesh(nullptr);
  mesh.reset();
}

// Looks for each component in the stored reference first, then on the object, and adds one only as
// a last resort. Call it before adding quads or triangles by hand, because it empties the lists
// they go into.
void MeshSprite::PrepareMeshForCreating() {
  host::MeshFilter* filter = meshFilter.get();
  if (filter == nullptr) filter = GetComponent<host::MeshFilter>();
  if (filter == nullptr) filter = &gameObject().AddComponent<host::MeshFilter>();
  meshFilter = host::Ref<host::MeshFilter>(filter);
  host::MeshRenderer* renderer = meshRenderer.get();
  if (renderer == nullptr) renderer = GetComponent<host::MeshRenderer>();
  if (renderer == nullptr) {
    renderer = &gameObject().AddComponent<host::MeshRenderer>();
    // The first build reads the texture size from the material it will draw with.
    renderer->SetSharedMaterial(DefaultMaterial);
  }
  meshRenderer = host::Ref<host::MeshRenderer>(renderer);
  ReloadRenderers();
  // An existing mesh is refilled rather than replaced, so whoever holds it sees the new shape.
  if (!mesh) mesh = std::make_shared<host::Mesh>(gameObject().name() + "-mesh");
  RefreshShader();
  vertices.clear();
  uvs.clear();
  colors.clear();
  triangles.clear();
  uv1s.clear();
  uv2s.clear();
}

// Changes the triangle list itself, so it should run once per build: a second call would turn Back
// faces round again or double the Both faces once more.
void MeshSprite::FinishMesh() {
  if (FaceVisibility == FaceVisibilities::Back) {
    // Swapping two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1).
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) std::swap(triangles[t + 1], triangles[t + 2]);
  } else if (FaceVisibility == FaceVisibilities::Both) {
    // The count is taken before the list grows, so the reversed copies are not copied in turn.
    const std::size_t count = triangles.size();
    for (std::size_t t = 0; t + 2 < count; t += 3)
      triangles.insert(triangles.end(), {triangles[t], triangles[t + 2], triangles[t + 1]});
  }
  if (!mesh) return;
  // Emptied first, so that old triangles never point past a shorter vertex list.
  mesh->Clear();
  mesh->SetVertices(vertices);
  if (HasComplexUVs) {
    mesh->SetUVs4(0, uv1s);
    mesh->SetUVs4(1, uv2s);
  } else {
    mesh->SetUVs(0, uvs);
  }
  if (HasColorOnVertices) mesh->SetColors(colors);
  mesh->SetTriangles(triangles, 0);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  if (host::MeshFilter* filter = meshFilter.get()) filter->SetMesh(mesh);
  SetMaterial(DefaultMaterial);
}

// Builds a patch from a grid of horizontal and vertical angles in degrees. The clamped arguments
// are stored in the fields, where a later CreateMesh picks them up. A full sphere of 4 by 2 steps
// has 1 + 4 + 1 = 6 vertices and 8 triangles.
void MeshSprite::CreateSphere(float xMin, float xMax, int xResolution, float yMin, float yMax, int yResolution,
                              const Vector3& radius, const Vector3& offset, const Vector2& uvOffset,
                              const Vector2& uvSize, bool uvIsFlat) {
  xMin = std::clamp(xMin, 0.0f, 360.0f);
  xMax = std::clamp(xMax, 0.0f, 360.0f);
  yMin = std::clamp(yMin, 0.0f, 180.0f);
  yMax = std::clamp(yMax, 0.0f, 180.0f);
  // A horizontal range of nothing at zero stands for the full turn.
  if (xMin == 0.0f && xMax == 0.0f) xMax = 360.0f;
  xResolution = std::max(2, xResolution);
  yResolution = std::max(2, yResolution);
  SphereHorizontalAngle = Zelvo::Common::MinMaxRange(xMin, xMax);
  SphereHorizontalResolution = xResolution;
  SphereVerticalAngle = Zelvo::Common::MinMaxRange(yMin, yMax);
  SphereVerticalResolution = yResolution;
  SphereUVIsFlat = uvIsFlat;
  TexelsOffset = uvOffset;
  TexelsScale = uvSize;
  VerticesScale = Vector2(radius.x, radius.y);
  VerticesOffset = offset;
  FaceType = FaceTypes::Sphere;
  PrepareMeshForCreating();

  const bool fullTurn = std::fabs(xMax - xMin) == 360.0f;
  // Maps each grid place to its vertex, since several places may share one.
  std::vector<int> index(static_cast<std::size_t>((yResolution + 1) * (xResolution + 1)));
  for (int r = 0; r <= yResolution; ++r) {
    // The end rows take their exact limits, free of rounding from the division.
    const float d = r == 0 ? 0.0f : r == yResolution ? 1.0f : static_cast<float>(r) / yResolution;
    const float e = r == 0 ? yMin : r == yResolution ? yMax : yMin + (yMax - yMin) * d;
    const bool pole = (r == 0 && yMin <= 0.0f) || (r == yResolution && yMax >= 180.0f);
    const int rowFirst = static_cast<int>(vertices.size());
    for (int c = 0; c <= xResolution; ++c) {
      int& slot = index[static_cast<std::size_t>(r * (xResolution + 1) + c)];
      // The closing column of a full turn reuses the row's first vertex, and so does every column
      // at a pole, where the row shrinks to a point. Both cases have c above 0, so that vertex
      // already exists.
      if ((c == xResolution && fullTurn) || (pole && c > 0)) {
        slot = rowFirst;
        continue;
      }
      const float g = static_cast<float>(c) / xResolution;
      const float z = xMin + (xMax - xMin) * g;
      const float se = std::sin(e * kDegToRad), ce = std::cos(e * kDegToRad);
      // Vertical angle 0 points up along y. On the equator, horizontal angle 0 points along z and
      // 90 along x.
      const Vector3 dir(se * std::sin(z * kDegToRad), ce, se * std::cos(z * kDegToRad));
      slot = static_cast<int>(vertices.size());
      vertices.emplace_back(dir.x * radius.x + offset.x, dir.y * radius.y + offset.y, dir.z * radius.z + offset.z);
      // Flat UVs project the direction onto the xy plane; otherwise they follow the grid
      // fractions.
      const float a = uvIsFlat ? (dir.x + 1.0f) / 2.0f : g;
      const float b = uvIsFlat ? (dir.y + 1.0f) / 2.0f : d;
      AddUV(Vector2((1.0f - a) * uvSize.x + uvOffset.x, (1.0f - b) * uvSize.y + uvOffset.y));
    }
  }
  for (int r = 0; r < yResolution; ++r) {
    for (int c = 0; c < xResolution; ++c) {
      auto at = [&](int row, int col) { return index[static_cast<std::size_t>(row * (xResolution + 1) + col)]; };
      const int a = at(r, c), b = at(r, c + 1), c2 = at(r + 1, c), d = at(r + 1, c + 1);
      // At a pole two corners of the cell are the same vertex, so the triangle between them would
      // have no area and is left out.
      if (a != b) triangles.insert(triangles.end(), {a, c2, b});
      if (c2 != d) triangles.insert(triangles.end(), {b, c2, d});
    }
  }
  // Sphere patches carry no vertex colours, whatever the switch says.
  const bool colored = HasColorOnVertices;
  // No colours were added for these vertices, so FinishMesh must not send the empty list; the
  // switch is put back for later builds.
  HasColorOnVertices = false;
  FinishMesh();
  HasColorOnVertices = colored;
}

void MeshSprite::CreateCircle(int resolution, float firstAngle, float lastAngle, const Vector3& texelSizeRatio,
                              const Vector2& texelOffsetRatio) {
  CreateCircleOrBand(resolution, firstAngle, lastAngle, texelSizeRatio, texelOffsetRatio, Vector2(0.0f, 0.0f),
                     Vector2(1.0f, 1.0f));
}

// Sizes and offsets are fractions of TextureSizeForTexels, which must be set beforehand. The z of
// texelSizeRatio is the band's thickness, taken from the width on both axes so that it is even all
// round. For a 100 by 100 size and ratios (1, 1, 0.1) the half sizes are 50 outside and 40 inside;
// a thicker band stops at the centre.
void MeshSprite::CreateCircleOrBand(int resolution, float firstAngle, float lastAngle, const Vector3& texelSizeRatio,
                                    const Vector2& texelOffsetRatio, const Vector2& uvOffset, const Vector2& uvSize) {
  const Vector2 s = TextureSizeForTexels;
  const Vector2 h(texelSizeRatio.x * s.x / 2.0f, texelSizeRatio.y * s.y / 2.0f);
  const Vector2 m(texelOffsetRatio.x * s.x, texelOffsetRatio.y * s.y);
  const Vector2 in(std::max(0.0f, h.x - texelSizeRatio.z * s.x), std::max(0.0f, h.y - texelSizeRatio.z * s.x));
  const bool band = FaceType == FaceTypes::Band;
  std::vector<Vector2> texels, uvList;
  // Two steps cannot make a circle, so this value selects a rectangle and the angles are not used.
  if (resolution == 2) {
    const Vector2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    // A band frame repeats its first corner pair at the end: four sides need
    // five pairs, one for each of the five UV rows.
    const int pairs = band ? 5 : 4;
    for (int k = 0; k < pairs; ++k) {
      const Vector2& c = corners[k % 4];
      texels.emplace_back(m.x + c.x * h.x, m.y + c.y * h.y);
      if (band) {
        texels.emplace_back(m.x + c.x * in.x, m.y + c.y * in.y);
        const float v = uvOffset.y + uvSize.y * static_cast<float>(k) / 4.0f;
        uvList.emplace_back(uvOffset.x, v);
        uvList.emplace_back(uvOffset.x + uvSize.x, v);
      }
    }
  } else if (resolution >= 0) {
    // Equal angles mean the whole circle, not an empty arc.
    const float span = lastAngle == firstAngle ? 360.0f : Zelvo::Common::Toolkit::GetAngle360(lastAngle - firstAngle);
    for (int i = 0; i <= resolution; ++i) {
      const float ratio = resolution == 0 ? 0.0f : static_cast<float>(i) / resolution;
      const float a = (firstAngle + span * ratio) * kDegToRad;
      // Angle 0 points left and 90 towards larger texel y, which is down on the mesh.
      const Vector2 dir(-std::cos(a), std::sin(a));
      texels.emplace_back(m.x + dir.x * h.x, m.y + dir.y * h.y);
      if (band) {
        // The inner point follows its outer one at once, the pairing that the Band triangles rely
        // on.
        texels.emplace_back(m.x + dir.x * in.x, m.y + dir.y * in.y);
        const float v = uvOffset.y + uvSize.y * ratio;
        uvList.emplace_back(uvOffset.x, v);
        uvList.emplace_back(uvOffset.x + uvSize.x, v);
      }
    }
  }
  Texels = std::move(texels);
  // Empty unless a band was built, in which case CreateMesh works the UVs out from the texels.
  UVs = std::move(uvList);
  CreateMesh();
}

int MeshSprite::AddQuadToMesh(const Vector3& v00, const Vector3& v10, const Vector3& v01, const Vector3& v11,
                              const Vector2& u0, const Vector2& u1, const host::Color& color) {
  return AddQuadToMesh(v00, v10, v01, v11, u0, u1, color, color, color, color);
}

// Appends to the working lists only; the mesh gets the quad at FinishMesh. Corners are stored
// round the quad, v11 before v01, unlike the parameter order. The returned index of the first
// corner is what ChangeQuadVerticesOnMesh expects.
int MeshSprite::AddQuadToMesh(const Vector3& v00, const Vector3& v10, const Vector3& v01, const Vector3& v11,
                              const Vector2& u0, const Vector2& u1, const host::Color& c00, const host::Color& c10,
                              const host::Color& c01, const host::Color& c11) {
  const int c = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {v00, v10, v11, v01});
  AddUV(Vector2(u0.x, u0.y));
  AddUV(Vector2(u1.x, u0.y));
  AddUV(Vector2(u1.x, u1.y));
  AddUV(Vector2(u0.x, u1.y));
  colors.insert(colors.end(), {c00, c10, c11, c01});
  triangles.insert(triangles.end(), {c, c + 1, c + 2, c, c + 2, c + 3});
  return c;
}

int MeshSprite::AddTriangleToMesh(const Vector3& v00, const Vector3& v10, const Vector3& v01, const Vector2& u0,
                                  const Vector2& u1, const host::Color& color) {
  return AddTriangleToMesh(v00, v10, v01, u0, u1, color, color, color);
}

// The returned index is the one to pass to ChangeTriangleVerticesOnMesh.
int MeshSprite::AddTriangleToMesh(const Vector3& v00, const Vector3& v10, const Vector3& v01, const Vector2& u0,
                                  const Vector2& u1, const host::Color& c00, const host::Color& c10, const host::Color& c01) {
  const int c = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {v00, v10, v01});
  AddUV(Vector2(u0.x, u0.y));
  AddUV(Vector2(u1.x, u0.y));
  AddUV(Vector2(u0.x, u1.y));
  colors.insert(colors.end(), {c00, c10, c01});
  triangles.insert(triangles.end(), {c, c + 1, c + 2});
  return c;
}

// Writes in the stored corner order of AddQuadToMesh, and ignores an index whose four corners do
// not all fit. Call RefreshMeshVertices afterwards to pass the change on.
void MeshSprite::ChangeQuadVerticesOnMesh(int i, const Vector3& v00, const Vector3& v10, const Vector3& v01,
                                          const Vector3& v11) {
  if (i < 0 || i + 3 >= static_cast<int>(vertices.size())) return;
  vertices[i] = v00;
  vertices[i + 1] = v10;
  vertices[i + 2] = v11;
  vertices[i + 3] = v01;
}

void MeshSprite::ChangeTriangleVerticesOnMesh(int i, const Vector3& v00, const Vector3& v10, const Vector3& v01) {
  if (i < 0 || i + 2 >= static_cast<int>(vertices.size())) return;
  vertices[i] = v00;
  vertices[i + 1] = v10;
  vertices[i + 2] = v01;
}

// Sends positions and renews the normals, leaving triangles, UVs and colours as FinishMesh set
// them, so the number of vertices must not have changed.
void MeshSprite::RefreshMeshVertices() {
  if (!mesh) return;
  mesh->SetVertices(vertices);
  mesh->RecalculateNormals();
  if (host::MeshFilter* filter = meshFilter.get()) filter->SetMesh(mesh);
}

void RegisterMeshSpriteTypes(host::TypeRegistry& registry) {
  host::RegisterEnum<MeshSprite::FaceTypes>(registry, "MeshSprite.FaceTypes",
                                           {{"Convex", MeshSprite::FaceTypes::Convex},
                                            {"Concave", MeshSprite::FaceTypes::Concave},
                                            {"Band", MeshSprite::FaceTypes::Band},
                                            {"Sphere", MeshSprite::FaceTypes::Sphere}});
  host::RegisterEnum<MeshSprite::FaceVisibilities>(registry, "MeshSprite.FaceVisibilities",
                                                  {{"Front", MeshSprite::FaceVisibilities::Front},
                                                   {"Back", MeshSprite::FaceVisibilities::Back},
                                                   {"Both", MeshSprite::FaceVisibilities::Both}});
  // The range type is not this class's own, so it is registered only if the registry does not hold
  // it yet.
  if (registry.Find(typeid(Zelvo::Common::MinMaxRange)) == nullptr) {
    host::Reflect<Zelvo::Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Zelvo::Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Zelvo::Common::MinMaxRange::RangeMax);
  }
  host::Reflect<MeshSprite>(registry, "MeshSprite", "AnySprite")
      .Field("Texels", &MeshSprite::Texels)
      .Field("TextureSizeForTexels", &MeshSprite::TextureSizeForTexels)
      .Field("TexelsOffset", &MeshSprite::TexelsOffset)
      .Field("TexelsScale", &MeshSprite::TexelsScale)
      .Field("TexelsPerUnit", &MeshSprite::TexelsPerUnit)
      .Field("VerticesScale", &MeshSprite::VerticesScale)
      .Field("VerticesOffset", &MeshSprite::VerticesOffset)
      .Field("Pivot", &MeshSprite::Pivot)
      .Field("UVs", &MeshSprite::UVs)
      .Field("HasColorOnVertices", &MeshSprite::HasColorOnVertices)
      .Field("HasComplexUVs", &MeshSprite::HasComplexUVs)
      .Field("FaceType", &MeshSprite::FaceType)
      .Field("FaceVisibility", &MeshSprite::FaceVisibility)
      .Field("SphereHorizontalAngle", &MeshSprite::SphereHorizontalAngle)
      .Field("SphereHorizontalResolution", &MeshSprite::SphereHorizontalResolution)
      .Field("SphereVerticalAngle", &MeshSprite::SphereVerticalAngle)
      .Field("SphereVerticalResolution", &MeshSprite::SphereVerticalResolution)
      .Field("SphereUVIsFlat", &MeshSprite::SphereUVIsFlat)
      .Field("IsCreatingAtStart", &MeshSprite::IsCreatingAtStart);
}

}  // namespace Zelvo::Visuals
