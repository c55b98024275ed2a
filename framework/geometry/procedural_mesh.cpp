/*
 * Builds a mesh from a parametric shape, or takes one from a source object, then can bend it,
 * remap its UVs or combine it with a second mesh, and puts the outcome on a result object with
 * material and collider. Process drives all of this and then hands its result to chained members
 * through SetSource before running them in turn. The shape builders produce parallel vertex,
 * normal and UV arrays plus indices, sharing ApplyUV and ApplyBending. Solid operations pass
 * through a small list of earlier results that all instances share. The objects and meshes Process
 * resolves stay remembered for its next run; CleanProcess drops the result part of them along the
 * chain.
 */
#include "framework/geometry/procedural_mesh.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <random>
#include <stdexcept>
#include <type_traits>

#include "framework/geometry/boolean_modeller.h"
#include "framework/geometry/helper.h"
#include "framework/geometry/unit_vector.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/physics3d/collider.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"

namespace Zelvo::Visuals {

using host::Vector2;
using host::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180.0f;

float Sin(float degrees) { return std::sin(degrees * kDegToRad); }

float Cos(float degrees) { return std::cos(degrees * kDegToRad); }

// Takes the arrays by value so the builders can move theirs in without a copy. The bounds come
// last because they are derived from the vertices set here.
std::shared_ptr<host::Mesh> Finished(std::shared_ptr<host::Mesh> mesh, std::vector<Vector3> vertices,
                                     std::vector<Vector3> normals, std::vector<Vector2> uvs, std::vector<int> indices) {
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(0, std::move(uvs));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateBounds();
  return mesh;
}

// Accepts null so that callers can pass the get() of an unset reference directly. Null comes back
// alike for no object, no filter and a filter without a mesh.
std::shared_ptr<host::Mesh> MeshOf(host::GameObject* object) {
  if (object == nullptr) return nullptr;
  const host::MeshFilter* filter = object->GetComponent<host::MeshFilter>();
  return filter != nullptr ? filter->mesh() : nullptr;
}

// Steps 1 and 2 of the processing: the named child under the first parent
// that has one, else what was remembered.
host::GameObject* ResolveNamed(const std::string& name, host::GameObject* setObject, host::GameObject* resultObject,
                               host::GameObject* parent, host::GameObject* remembered) {
  // A set object is decisive: when it has no child of that name the answer is null, not the
  // remembered object. Only the searches under the result object and the parent fall back to what
  // was remembered.
  if (setObject != nullptr) return ProceduralMesh::FindChildUnderParent(setObject, name);
  host::GameObject* found = nullptr;
  if (resultObject != nullptr) found = ProceduralMesh::FindChildUnderParent(resultObject, name);
  if (found == nullptr && parent != nullptr) found = ProceduralMesh::FindChildUnderParent(parent, name);
  return found != nullptr ? found : remembered;
}

// Comparing with == would call 0.0 and -0.0 equal and a NaN different from itself. On the bits, a
// NaN does match an identical NaN, so input holding one can still be found again.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

template <class T>
bool SameTuples(const std::vector<T>& a, const std::vector<T>& b) {
  // The four-iterator form of std::equal also compares lengths, so arrays of different size are
  // unequal and neither is read past its end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& p, const T& q) {
    if constexpr (std::is_same_v<T, Plomark::Color3f>)
      return SameBits(p.r, q.r) && SameBits(p.g, q.g) && SameBits(p.b, q.b);
    else
      return SameBits(p.x, q.x) && SameBits(p.y, q.y) && SameBits(p.z, q.z);
  });
}

// Bit for bit, so that even a signed zero or a NaN never matches what it is not.
bool SameSolid(const Plomark::Solid& a, const Plomark::Solid& b) {
  return a.indices() == b.indices() && SameTuples(a.vertices(), b.vertices()) &&
         SameTuples(a.colors(), b.colors()) && SameTuples(a.normals(), b.normals()) &&
         SameTuples(a.uvms(), b.uvms());
}

// A solid operation worked out before. The classification may perturb its
// rays with the geometry package's random draws, so the draws' state before
// belongs to the input and the state after to the result.
struct Combined {
  ProceduralMesh::Operations operation;
  // Full copies, because a lookup compares contents and the caller's solids may be gone by then.
  Plomark::Solid a, b;
  std::mt19937_64 drawsBefore;
  Plomark::Solid result;
  std::mt19937_64 drawsAfter;
};

// Every level start builds the same few shapes again: a handful of entries
// covers them, the oldest goes first.
constexpr std::size_t kCombinedKept = 8;

// Constructed at first use and returned by reference, so that the lookup in CombineSolids and the
// clearing in ForgetCombinedSolids work on the same list.
std::deque<Combined>& CombinedSolids() {
  static std::deque<Combined> kept;
  return kept;
}

}  // namespace

// Looks for an entry with the same operation, the same random state and bit-identical operands,
// and computes and stores a new one when there is none. The operands are not interchangeable in
// the lookup: a with b and b with a are separate entries.
Plomark::Solid ProceduralMesh::CombineSolids(Operations operation, const Plomark::Solid& a,
                                             const Plomark::Solid& b) {
  std::deque<Combined>& kept = CombinedSolids();
  const std::mt19937_64& draws = Plomark::Helper::state();
  for (const Combined& c : kept) {
    if (c.operation == operation && c.drawsBefore == draws && SameSolid(c.a, a) && SameSolid(c.b, b)) {
      // A hit must leave the random draws where the real computation left them. Otherwise later
      // operations would see different draws depending on whether this one was computed or
      // remembered.
      Plomark::Helper::setState(c.drawsAfter);
      return c.result;
    }
  }
  // A copy rather than the reference above, so that draws made by the modeller cannot alter the
  // starting state stored with the entry.
  const std::mt19937_64 before = draws;
  Plomark::Solid s;
  if (operation == Operations::OpAdd) {
    s = Plomark::BooleanModeller::ComposeSolidByMerge(a, b);
  } else {
    Plomark::BooleanModeller modeller(a, b);
    // Whatever is not add, union or intersection ends as a difference, so callers must pass one of
    // the four solid operations. Process checks for these before calling.
    s = operation == Operations::OpUnion          ? modeller.getUnion()
        : operation == Operations::OpIntersection ? modeller.getIntersection()
                                                  : modeller.getDifference();
  }
  // Dropping before adding keeps the list at eight entries or fewer. A hit does not move its
  // entry, so age counts from insertion and not from last use.
  if (kept.size() >= kCombinedKept) kept.pop_front();
  kept.push_back(Combined{operation, a, b, before, s, Plomark::Helper::state()});
  return s;
}

// Costs time but not results: the next equal request is computed again from the same random state.
// The random state itself is not touched.
void ProceduralMesh::ForgetCombinedSolids() { CombinedSolids().clear(); }

// ---- shapes ----

std::shared_ptr<host::Mesh> ProceduralMesh::CreateMesh() const {
  // Null for Shapes::None; Process does not call this in that case and uses the source mesh
  // instead.
  switch (Shape) {
    case Shapes::Box: return CreateBox();
    case Shapes::Sphere: return CreateSphere();
    case Shapes::Torus: return CreateTorus();
    case Shapes::Cylinder: return CreateCylinder();
    case Shapes::None: break;
  }
  return nullptr;
}

// Lays a separate vertex grid over each of the six sides, so that neighbouring sides share no
// vertices and can carry their own UVs. With rounding, the outer RoundingParts rows and columns of
// a side curl through 45 degrees towards the edge, and the neighbouring side supplies the other
// 45. LongitudeParts, LatitudeParts and DepthParts must be at least 1 when RoundingParts is 0, as
// they are divided by.
std::shared_ptr<host::Mesh> ProceduralMesh::CreateBox() const {
  // Dividing by 2.01 instead of 2 leaves a narrow flat strip between two opposite roundings: with
  // a side of 1 the radius stops near 0.4975. The lower limit of 0.0001 keeps the radius positive
  // even without rounding, since the normals below are taken from a vector of that length.
  float r = std::min({RoundingScale, Scale.x / 2.01f, Scale.y / 2.01f, Scale.z / 2.01f});
  r = std::max(r, 0.0001f);
  const int e = RoundingParts;
  // The corner o is given for a unit box, u and v run along the side and w points outwards.
  // columns and su are the segment count and length along u, rows and sv those along v.
  struct Face {
    Vector3 o, u, v, w;
    int columns;
    float su;
    int rows;
    float sv;
  };
  // In each entry u cross v equals w, which lets one index pattern wind all six sides alike. The
  // order matters too, because the UV switch below picks its layout by position in this array.
  const Face faces[6] = {
      {{-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, -1, 0}, {0, 0, -1}, LongitudeParts, Scale.x, LatitudeParts, Scale.y},
      {{0.5f, 0.5f, 0.5f}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, LongitudeParts, Scale.x, LatitudeParts, Scale.y},
      {{0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, DepthParts, Scale.z, LatitudeParts, Scale.y},
      {{-0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, DepthParts, Scale.z, LatitudeParts, Scale.y},
      {{-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, LongitudeParts, Scale.x, DepthParts, Scale.z},
      {{-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, LongitudeParts, Scale.x, DepthParts, Scale.z},
  };
  // Position along one side and the edge profile there (cos, sin).
  struct Along {
    float at, c, s;
  };
  // With e = 2, count = 6, r = 0.2 and extent = 1, k = 0 and 1 stay at 0.2 with angles 45 and
  // 67.5, k = 2, 3 and 4 lie flat at 0.2, 0.5 and 0.8, and k = 5 and 6 mirror the start at 0.8.
  // The curl itself is added later from c and s, scaled by r.
  auto along = [&](int k, int count, float extent) -> Along {
    if (k < e) {
      const float a = static_cast<float>(k) / e * 45.0f + 45.0f;
      return {r, -Cos(a), Sin(a)};
    }
    if (k > count - e) {
      const float a = static_cast<float>(count - k) / e * 45.0f + 45.0f;
      return {extent - r, Cos(a), Sin(a)};
    }
    const float at = e == 0 ? extent * k / count : r + (extent - 2.0f * r) * (k - e) / (count - 2 * e);
    return {at, 0.0f, 1.0f};
  };
  std::vector<Vector3> vertices, normals;
  std::vector<int> indices;
  int faceStart[7] = {0};
  for (int f = 0; f < 6; ++f) {
    const Face& face = faces[f];
    int columns = face.columns, rows = face.rows;
    if (e >= 1) {
      // At least two flat segments remain between the curled ones, so the divisor count - 2 * e in
      // along is never 0 while rounding is on.
      columns = std::max(columns, 2 * e + 2);
      rows = std::max(rows, 2 * e + 2);
    }
    const Vector3 o = Vector3::Scale(face.o, Scale);
    const int base = static_cast<int>(vertices.size());
    faceStart[f] = base;
    for (int j = 0; j <= rows; ++j) {
      const Along m = along(j, rows, face.sv);
      for (int k = 0; k <= columns; ++k) {
        const Along c = along(k, columns, face.su);
        // Products of the two edge profiles: on the flat part this is (1, 0, 0), along an edge one
        // profile bends, and at a corner both do.
        float dw = m.s * c.s, dv = m.c * c.s, du = m.s * c.c;
        if (RoundingType == RoundingTypes::Normal) {
          // Puts the corner on a sphere. At a side's outermost corner the three parts are 0.5 in
          // size with length 0.866, and become 0.577 each, so the three sides that meet there
          // arrive at the same point.
          const float len = std::sqrt(dw * dw + dv * dv + du * du);
          if (len > 0.0f) dw /= len, dv /= len, du /= len;
        } else if (RoundingType == RoundingTypes::Cut45) {
          // Dividing by the sum of the absolute parts flattens the curl into a plane. An edge
          // vertex with parts 0.707 and 0.707 becomes 0.5 and 0.5, halfway along the 45 degree
          // cut.
          const float sum = std::fabs(du) + std::fabs(dv) + std::fabs(dw);
          if (sum >= 1.0f) dw /= sum, dv /= sum, du /= sum;
        }
        const Vector3 vertex = o + face.u * (c.at + r * du) + face.v * (m.at + r * dv) + face.w * (r * dw - r);
        // Centre of the rounding, r below the surface. The vector from here to the vertex is the
        // outward direction; on flat parts it equals w times r.
        const Vector3 centre = o + face.u * c.at + face.v * m.at - face.w * r;
        Vector3 d = vertex - centre;
        if (RoundingType == RoundingTypes::Cut45) {
          // Keeping only the signs gives the vertices curled towards an edge one shared diagonal
          // normal, such as (-1, 0, -1) before scaling to unit length, so the cut shades as a flat
          // face.
          auto sign = [](float x) { return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f; };
          d = Vector3(sign(d.x), sign(d.y), sign(d.z));
        }
        vertices.push_back(vertex);
        normals.push_back(d.Normalized());
      }
    }
    for (int j = 0; j < rows; ++j) {
      for (int k = 0; k < columns; ++k) {
        const int c = base + j * (columns + 1) + k, b = c + columns + 1;
        // The diagonal alternates like a chessboard from cell to cell; both variants keep the same
        // winding.
        if ((j + k) % 2 == 0)
          indices.insert(indices.end(), {c, c + 1, b + 1, c, b + 1, b});
        else
          indices.insert(indices.end(), {c, c + 1, b, c + 1, b + 1, b});
      }
    }
  }
  // End mark, so that the vertex count of the last side can be taken as a difference like that of
  // the others.
  faceStart[6] = static_cast<int>(vertices.size());
  std::vector<Vector2> uvs(vertices.size());
  for (int f = 0; f < 6; ++f) {
    UVMappings mapping = UVMapping;
    Vector2 offset = UVOffset, tiling = UVTiling;
    if (UVMapping == UVMappings::Shape) {
      // Unfolds the box in texture space. With local UVs, tiling (1, 1), no offset and Scale (2,
      // 1, 1), zx is 0.5: side 0 covers u from 0 to 1, side 2 goes on from 1 to 1.5, and side 3
      // runs from 0 to -0.5. Side 4 starts at v = 1, where side 0 ends at the top, and side 5 goes
      // down from v = 0.
      const float zx = Scale.z / Scale.x, zy = Scale.z / Scale.y;
      switch (f) {
        case 0: mapping = UVMappings::PlanarXY; break;
        case 1:
          mapping = UVMappings::PlanarXY;
          offset.x += tiling.x + zx;
          tiling.x = -tiling.x;
          break;
        case 2:
          mapping = UVMappings::PlanarZY;
          offset.x += tiling.x;
          tiling.x *= zx;
          break;
        case 3:
          mapping = UVMappings::PlanarZY;
          tiling.x *= -zx;
          break;
        case 4:
          mapping = UVMappings::PlanarXZ;
          offset.y += tiling.y;
          tiling.y *= zy;
          break;
        default:
          mapping = UVMappings::PlanarXZ;
          tiling.y *= -zy;
          break;
      }
    }
    ApplyUV(vertices, uvs, faceStart[f], faceStart[f + 1] - faceStart[f], mapping, UVAngle, UVIsLocal, offset,
            tiling);
  }
  // Must follow the UV step, because the planar mapping measures the straight box. It runs
  // whatever Operation says, which is why Process does not bend a box or sphere again.
  ApplyBending(vertices, normals);
  return Finished(std::make_shared<host::Mesh>(gameObject().name() + "-mesh"), std::move(vertices),
                  std::move(normals), std::move(uvs), std::move(indices));
}

// Builds LatitudeParts rings between two poles. Each row has one vertex more than LongitudeParts,
// the last standing on the first so that u can reach both 0 and 1 at the seam; each pole is
// repeated across a whole row for the same reason.
std::shared_ptr<host::Mesh> ProceduralMesh::CreateSphere() const {
  const int n = LongitudeParts, m = LatitudeParts;
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uvs;
  vertices.reserve(static_cast<std::size_t>((n + 1) * (m + 2)));
  for (int j = 0; j <= m + 1; ++j) {
    for (int k = 0; k <= n; ++k) {
      if (j == 0) {
        vertices.emplace_back(0.0f, Scale.y / 2.0f, 0.0f);
      } else if (j == m + 1) {
        vertices.emplace_back(0.0f, -Scale.y / 2.0f, 0.0f);
      } else {
        const float b = j * 180.0f / (m + 1);
        // The closing column uses angle 0 rather than 360, whose sine is not exactly 0 in floating
        // point, so the seam vertices coincide exactly.
        const float a = k == n ? 0.0f : k * 360.0f / n;
        vertices.emplace_back(Sin(b) * Cos(a) * Scale.x / 2.0f, Cos(b) * Scale.y / 2.0f,
                              Sin(b) * Sin(a) * Scale.z / 2.0f);
      }
    }
  }
  for (const Vector3& v : vertices) {
    // On an ellipsoid the normal follows position divided by the squared scale, not the position
    // itself. When an axis is flattened to 0.0001 or less that division is avoided and the normal
    // is kept on that axis; the first such axis in the order x, y, z decides.
    Vector3 normal;
    if (std::fabs(Scale.x) <= 0.0001f)
      normal = Vector3(v.x, 0.0f, 0.0f);
    else if (std::fabs(Scale.y) <= 0.0001f)
      normal = Vector3(0.0f, v.y, 0.0f);
    else if (std::fabs(Scale.z) <= 0.0001f)
      normal = Vector3(0.0f, 0.0f, v.z);
    else
      normal = Vector3(v.x / (Scale.x * Scale.x), v.y / (Scale.y * Scale.y), v.z / (Scale.z * Scale.z));
    normals.push_back(ExactUnit(normal));
  }
  if (UVMapping != UVMappings::Shape) {
    uvs.resize(vertices.size());
    ApplyUV(vertices, uvs);
  } else {
    for (int j = 0; j <= m + 1; ++j)
      for (int k = 0; k <= n; ++k)
        uvs.push_back(ApplyUV(static_cast<float>(k) / n, j == m + 1 ? 0.0f : 1.0f - static_cast<float>(j) / (m + 1)));
  }
  auto row = [n](int j, int k) { return j * (n + 1) + k; };
  std::vector<int> indices;
  // The triangles use 6 * n * m indices and the rest is filled with zeros, giving triangles
  // without area on vertex 0. With n = 4 and m = 3, 72 of 150 indices are real.
  indices.reserve(static_cast<std::size_t>(6 * (n + 1) * (m + 2)));
  for (int k = 0; k < n; ++k) indices.insert(indices.end(), {row(1, k + 1), row(1, k), row(0, k)});
  for (int j = 1; j < m; ++j) {
    for (int k = 0; k < n; ++k) {
      indices.insert(indices.end(), {row(j, k), row(j, k + 1), row(j + 1, k + 1)});
      indices.insert(indices.end(), {row(j, k), row(j + 1, k + 1), row(j + 1, k)});
    }
  }
  for (int k = 0; k < n; ++k) indices.insert(indices.end(), {row(m + 1, k), row(m, k), row(m, k + 1)});
  // The array is sized by the vertex grid; what no triangle fills stays 0.
  indices.resize(static_cast<std::size_t>(6 * (n + 1) * (m + 2)), 0);
  ApplyBending(vertices, normals);
  return Finished(std::make_shared<host::Mesh>(gameObject().name() + "-mesh"), std::move(vertices),
                  std::move(normals), std::move(uvs), std::move(indices));
}

// Scale has its own meaning here: x is the radius of the ring, y the tube's half-thickness
// measured outwards and z its half-height. Both directions repeat their first position at the end
// so that the UVs can close.
std::shared_ptr<host::Mesh> ProceduralMesh::CreateTorus() const {
  const int l = LatitudeParts, n = LongitudeParts;
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uvs;
  for (int i = 0; i <= l; ++i) {
    const float a = i == l ? 0.0f : i * 360.0f / l;
    const Vector3 centre(Cos(a) * Scale.x, 0.0f, Sin(a) * Scale.x);
    for (int j = 0; j <= n; ++j) {
      const float b = j == n ? 0.0f : j * 360.0f / n;
      const float out = Scale.x + Scale.y * Sin(b);
      const Vector3 v(out * Cos(a), Scale.z * Cos(b), out * Sin(a));
      vertices.push_back(v);
      // Normals point away from the ring's centre line at the same angle a, not from the middle of
      // the torus.
      normals.push_back((v - centre).Normalized());
      if (UVMapping == UVMappings::Shape) uvs.push_back(ApplyUV(static_cast<float>(i) / l, static_cast<float>(j) / n));
    }
  }
  if (UVMapping != UVMappings::Shape) {
    uvs.resize(vertices.size());
    ApplyUV(vertices, uvs);
  }
  std::vector<int> indices;
  for (int i = 0; i <= l; ++i) {
    for (int j = 0; j < n; ++j) {
      const int a = j + i * (n + 1);
      // The extra round at i == l joins the closing ring to ring 0, which stands in the same
      // place, so its triangles have no area. Without the wrap its indices would run past the
      // vertex array.
      const int c = i == l ? j : j + (i + 1) * (n + 1);
      indices.insert(indices.end(), {a, c, c + 1, a, c + 1, a + 1});
    }
  }
  // Pads with zeros as in CreateSphere: with l = 3 and n = 4, 96 of 120 indices come from the
  // loop.
  indices.resize(static_cast<std::size_t>(6 * (l + 1) * (n + 1)), 0);
  return Finished(std::make_shared<host::Mesh>(gameObject().name() + "-mesh"), std::move(vertices),
                  std::move(normals), std::move(uvs), std::move(indices));
}

// Scale.x is the diameter at the top, Scale.z the one at the bottom and Scale.y the height, so
// unequal x and z give a cone section. Rims are stored twice, because caps and side need different
// normals and UVs. With n = 6 the layout is 0 bottom centre, 1 to 6 bottom rim, 7 top centre, 8 to
// 13 top rim, and from 14 pairs of top and bottom side vertices; the index loops depend on it.
std::shared_ptr<host::Mesh> ProceduralMesh::CreateCylinder() const {
  const int n = LongitudeParts;
  const float hy = Scale.y / 2.0f;
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uvs;
  auto angle = [n](int k) { return k * 360.0f / n; };
  auto disc = [&](int k) { return ApplyUV(Cos(angle(k)) / 2.0f + 0.5f, Sin(angle(k)) / 2.0f + 0.5f); };
  vertices.emplace_back(0.0f, -hy, 0.0f);
  normals.emplace_back(0.0f, -1.0f, 0.0f);
  uvs.push_back(ApplyUV(0.5f, 0.5f));
  // Rim vertex k (1..n) stands at k segments round, the last where the first
  // side pair does.
  for (int k = 1; k <= n; ++k) {
    vertices.emplace_back(Cos(angle(k)) * Scale.z / 2.0f, -hy, Sin(angle(k)) * Scale.z / 2.0f);
    normals.emplace_back(0.0f, -1.0f, 0.0f);
    uvs.push_back(disc(k));
  }
  vertices.emplace_back(0.0f, hy, 0.0f);
  normals.emplace_back(0.0f, 1.0f, 0.0f);
  uvs.push_back(ApplyUV(0.5f, 0.5f));
  for (int k = 1; k <= n; ++k) {
    vertices.emplace_back(Cos(angle(k)) * Scale.x / 2.0f, hy, Sin(angle(k)) * Scale.x / 2.0f);
    normals.emplace_back(0.0f, 1.0f, 0.0f);
    // Each rim vertex maps by its own angle, like the bottom rim.
    uvs.push_back(disc(k));
  }
  // The side's v range is the height divided by the mean radius, while u runs from 0 to pi. For
  // Scale (1, 2, 1) the mean radius is 0.5 and v goes from 0 to 4. Both radii at 0 would divide by
  // zero.
  const float height = Scale.y / ((Scale.z / 2.0f + Scale.x / 2.0f) / 2.0f);
  for (int k = 0; k <= n; ++k) {
    const int side = k == n ? 0 : k;
    const float w = angle(side);
    // Perpendicular to the slanted side: a bottom wider than the top tilts the normal upwards, and
    // equal radii leave it horizontal.
    const Vector3 normal = Vector3(Scale.y * Cos(w), Scale.z / 2.0f - Scale.x / 2.0f, Scale.y * Sin(w)).Normalized();
    vertices.emplace_back(Cos(w) * Scale.x / 2.0f, hy, Sin(w) * Scale.x / 2.0f);
    vertices.emplace_back(Cos(w) * Scale.z / 2.0f, -hy, Sin(w) * Scale.z / 2.0f);
    normals.push_back(normal);
    normals.push_back(normal);
    const float u = k == n ? kPi : k * kPi / n;
    uvs.push_back(ApplyUV(u, height));
    uvs.push_back(ApplyUV(u, 0.0f));
  }
  // The UVs filled in so far are those of the Shape mapping; a planar mapping overwrites all of
  // them, measured over the whole body.
  if (UVMapping != UVMappings::Shape) ApplyUV(vertices, uvs);
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(12 * n + 3));
  for (int k = 1; k <= n - 1; ++k) indices.insert(indices.end(), {0, k, k + 1});
  indices.insert(indices.end(), {0, n, 1});
  // With n = 6 the first round gives 8, 7, 7, a triangle without area, then 9, 8, 7 up to 13, 12,
  // 7. The line after the loop closes the fan from 13 back to 8.
  for (int s = n - 1; s <= 2 * n - 2; ++s) indices.insert(indices.end(), {s + 3, s + 2, n + 1});
  indices.insert(indices.end(), {n + 2, 2 * n + 1, n + 1});
  for (int k = 0; k < n; ++k) {
    // p is the top vertex of segment k and p + 1 the one below it; p + 2 and p + 3 are the next
    // pair, which exists for the last segment because the side has n + 1 pairs.
    const int p = 2 * n + 2 + 2 * k;
    indices.insert(indices.end(), {p + 2, p + 1, p, p + 2, p + 3, p + 1});
  }
  return Finished(std::make_shared<host::Mesh>(gameObject().name() + "-mesh"), std::move(vertices),
                  std::move(normals), std::move(uvs), std::move(indices));
}

// Planar mapping of the vn vertices from v0 on, leaving the other UVs as they are, which lets
// CreateBox map side by side. Local mapping stretches the range's own bounding box to 0 to 1.
// Otherwise world positions are used, so the result depends on where this component's object
// stands at the time of the call.
void ProceduralMesh::ApplyUV(const std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, int v0, int vn,
                             UVMappings mapping, float uvAngle, bool uvIsLocal, const Vector2& uv0,
                             const Vector2& uvT) const {
  const int count = static_cast<int>(vertices.size());
  // The Shape mapping belongs to the builders, so nothing is changed for it. The range check also
  // covers an empty vertex list, where v0 = 0 already equals the count.
  if (mapping == UVMappings::Shape || v0 < 0 || v0 >= count) return;
  const int last = std::min(count - 1, v0 + vn - 1);
  if (static_cast<int>(uvs.size()) < count) uvs.resize(static_cast<std::size_t>(count));
  Vector3 lo = vertices[v0], hi = vertices[v0];
  for (int i = v0; i <= last; ++i) {
    lo = Vector3::Min(lo, vertices[i]);
    hi = Vector3::Max(hi, vertices[i]);
  }
  const host::Matrix4x4 world = uvIsLocal ? host::Matrix4x4::Identity() : transform().localToWorldMatrix();
  // An axis without extent yields 0 instead of a division by zero, as happens for the depth of a
  // flat side.
  auto unit = [](float p, float a, float b) { return b - a > 0.0f ? (p - a) / (b - a) : 0.0f; };
  for (int i = v0; i <= last; ++i) {
    Vector3 p = vertices[i];
    if (uvIsLocal)
      p = Vector3(unit(p.x, lo.x, hi.x), unit(p.y, lo.y, hi.y), unit(p.z, lo.z, hi.z));
    else
      p = world.MultiplyPoint3x4(p);
    float u = p.x, v = p.y;
    if (mapping == UVMappings::PlanarXZ) v = p.z;
    if (mapping == UVMappings::PlanarZY) u = p.z;
    uvs[i] = ApplyUV(u, v, uvAngle, uv0, uvT);
  }
}

void ProceduralMesh::ApplyUV(const std::vector<Vector3>& vertices, std::vector<Vector2>& uvs) const {
  ApplyUV(vertices, uvs, 0, static_cast<int>(vertices.size()), UVMapping, UVAngle, UVIsLocal, UVOffset, UVTiling);
}

// Scales and shifts first and rotates afterwards around the UV origin, so the offset is rotated as
// well: at 90 degrees an offset of (1, 0) moves the point (0, 0) to (0, 1).
Vector2 ProceduralMesh::ApplyUV(float u, float v, float angle, const Vector2& offset, const Vector2& tiling) {
  const float x = offset.x + tiling.x * u, y = offset.y + tiling.y * v;
  if (angle == 0.0f) return Vector2(x, y);
  const float c = Cos(angle), s = Sin(angle);
  return Vector2(x * c - y * s, x * s + y * c);
}

// Wraps the body around an arc: angles.x curves its y extent and angles.y its x extent, both
// moving the ends towards negative z. Positions are taken as centred on the origin, and Scale must
// describe the extent of the vertices passed in, because it turns a position into its share of the
// angle.
void ProceduralMesh::ApplyBending(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                                  const Vector2& angles) const {
  auto radius = [&](float angle, float half) {
    if (angle <= 0.0f) return 0.0f;
    // The radius is chosen so that the ends keep their distance. With Scale.y = 2 and 90 degrees
    // it is 1 / sin 45 = 1.414; a point at y = 1, z = 0 stays at y = 1 and moves to z = -0.414.
    // The cap at 89.9 stops the sine from shrinking again for angles above 180, and the radius is
    // never below Scale.z. Angles of 0 or less mean no bend.
    const float s = Sin(std::min(angle / 2.0f, 89.9f));
    return s > 0.00001f ? std::max(half / s, Scale.z) : 0.0f;
  };
  const float ry = radius(angles.x, Scale.y / 2.0f), rx = radius(angles.y, Scale.x / 2.0f);
  if (ry <= 0.0f && rx <= 0.0f) return;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vector3& p = vertices[i];
    // Normals may be fewer than vertices or absent; positions are bent all the same.
    Vector3 n = i < normals.size() ? normals[i] : Vector3::Zero();
    if (ry > 0.0f) {
      const float t = angles.x * p.y / Scale.y, c = Cos(t), s = Sin(t);
      n = Vector3(n.x, n.y * c + n.z * s, -n.y * s + n.z * c);
      const float z = p.z;
      p.y = (ry + z) * s;
      p.z = (ry + z) * c - ry;
    }
    // Works on the z already changed by the first bend, so swapping the two blocks would give
    // another shape when both angles are set.
    if (rx > 0.0f) {
      const float t = angles.y * p.x / Scale.x, c = Cos(t), s = Sin(t);
      n = Vector3(n.x * c + n.z * s, n.y, -n.x * s + n.z * c);
      const float z = p.z;
      p.x = (rx + z) * s;
      p.z = (rx + z) * c - rx;
    }
    if (i < normals.size()) normals[i] = n;
  }
}

// ---- processing ----

void ProceduralMesh::OnComponentIsLoading() {
  // With IsProducingAtLoading off, nothing is built on loading; a chain can still run this
  // component, since it calls Process directly.
  LoadableComponent::OnComponentIsLoading();
  if (IsProducingAtLoading) Process();
}

// Sets starting values that the next Process may replace: a source found through SourceObject or
// SourceName takes precedence, and the mesh in the source object's filter replaces the one given
// here.
void ProceduralMesh::SetSource(host::GameObject* sourceObject_, std::shared_ptr<host::Mesh> sourceMesh_) {
  sourceObject = host::Ref<host::GameObject>(sourceObject_);
  sourceMesh = std::move(sourceMesh_);
}

// Looks at direct children only and goes from last to first, so the last of several children with
// the same name wins. Null when there is no parent or no match.
host::GameObject* ProceduralMesh::FindChildUnderParent(host::GameObject* parentObject, const std::string& name) {
  if (parentObject == nullptr) return nullptr;
  const host::Transform& t = parentObject->transform();
  for (int i = t.childCount() - 1; i >= 0; --i) {
    host::GameObject& child = t.GetChild(i).gameObject();
    if (child.name() == name) return &child;
  }
  return nullptr;
}

// Carries the mesh arrays over one to one; the indices stay valid because no vertex is merged or
// reordered. Alpha is dropped, and ConvertSolidToMesh writes 1 in its place.
Plomark::Solid ProceduralMesh::ConvertMeshToSolid(const host::Mesh& mesh, int materialIndex) {
  std::vector<Plomark::Point3d> points, uvms;
  std::vector<Plomark::Color3f> colors;
  std::vector<Plomark::Vector3d> normals;
  for (const Vector3& v : mesh.vertices()) points.emplace_back(v.x, v.y, v.z);
  for (const host::Color& c : mesh.colors()) colors.emplace_back(c.r, c.g, c.b);
  for (const Vector3& n : mesh.normals()) normals.emplace_back(n.x, n.y, n.z);
  for (const Vector2& uv : mesh.uv()) uvms.emplace_back(uv.x, uv.y, static_cast<double>(materialIndex));
  return Plomark::Solid(points, mesh.triangles(), colors, normals, uvms);
}

// Fills the given mesh in place and returns it, or makes a new one for null. Doubles are narrowed
// to float on the way.
std::shared_ptr<host::Mesh> ProceduralMesh::ConvertSolidToMesh(const Plomark::Solid& solid,
                                                               std::shared_ptr<host::Mesh> mesh) {
  if (!mesh) mesh = std::make_shared<host::Mesh>();
  std::vector<Vector3> positions, normals;
  std::vector<host::Color> colors;
  std::vector<Vector2> uv;
  positions.reserve(solid.vertices().size());
  for (const Plomark::Point3d& p : solid.vertices())
    positions.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
  for (const Plomark::Color3f& c : solid.colors())
    colors.emplace_back(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f);
  for (const Plomark::Vector3d& n : solid.normals())
    normals.emplace_back(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z));
  // The material index rides in the third component and is not passed on.
  for (const Plomark::Point3d& m : solid.uvms()) uv.emplace_back(static_cast<float>(m.x), static_cast<float>(m.y));
  // Removes what a reused mesh held, so that arrays the solid does not provide are not left over
  // from before.
  mesh->Clear();
  mesh->SetVertices(std::move(positions));
  mesh->SetTriangles(solid.getIndices());
  mesh->SetColors(std::move(colors));
  mesh->SetUVs(0, std::move(uv));
  if (normals.empty())
    mesh->RecalculateNormals();
  else
    mesh->SetNormals(std::move(normals));
  mesh->RecalculateBounds();
  return mesh;
}

std::string ProceduralMesh::SavePath() const {
  std::string path = SaveMeshPath;
  // A path ending in a separator counts as a folder: "Meshes/" with ResultName "Wall" gives
  // "Meshes/Wall.asset". Without a ResultName a random number is used, so two calls can return
  // different paths.
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
    path += !ResultName.empty() ? ResultName : "Mesh" + std::to_string(host::Random::Range(0, 1000000));
  }
  // The length test comes first, because size() - 6 is unsigned and would wrap round for a shorter
  // path. The comparison is case-sensitive.
  if (path.size() < 6 || path.compare(path.size() - 6, 6, ".asset") != 0) path += ".asset";
  return path;
}

// Runs the steps in a fixed order: resolve source and operand, make the mesh, find or create the
// result object, place and dress it, then run the chain. It can be called repeatedly, as the
// result object is kept until CleanProcess or its destruction. Throws for a solid operation
// without an operand mesh and for a set SaveMeshPath.
void ProceduralMesh::Process() {
  if (isProcessing) {
    host::Log::Error("ProceduralMesh: Process: " + gameObject().name() +
                     " is a member of its own chain; the chain stops here");
    return;
  }
  isProcessing = true;
  // Resets the flag on every way out, including the exceptions thrown below. It is created after
  // the check above, so a refused nested call does not clear the flag of the run still in
  // progress.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{isProcessing};

  host::Transform* parentT = transform().parent();
  host::GameObject* parent = parentT != nullptr ? &parentT->gameObject() : nullptr;

  // 1. and 2. Source and operand.
  if (SourceName.empty()) {
    // The set object comes first, then the one remembered from SetSource or an earlier run, and
    // last this component's own object.
    host::GameObject* o = SourceObject.get();
    if (o == nullptr) o = sourceObject.get();
    if (o == nullptr) o = &gameObject();
    sourceObject = host::Ref<host::GameObject>(o);
  } else {
    sourceObject = host::Ref<host::GameObject>(
        ResolveNamed(SourceName, SourceObject.get(), ResultObject.get(), parent, sourceObject.get()));
  }
  // Replaced only when the object has a mesh, so one handed over through SetSource survives a
  // source object without a filter.
  if (std::shared_ptr<host::Mesh> m = MeshOf(sourceObject.get())) sourceMesh = m;
  if (OpSourceName.empty()) {
    if (OpSourceObject) opSourceObject = OpSourceObject;
  } else {
    opSourceObject = host::Ref<host::GameObject>(
        ResolveNamed(OpSourceName, OpSourceObject.get(), ResultObject.get(), parent, opSourceObject.get()));
  }
  // The operand's own producer, when it has one, makes its mesh first.
  if (host::GameObject* o = opSourceObject.get(); o != nullptr && o != &gameObject()) {
    // References instead of raw pointers, gathered before any is loaded: loading one component may
    // destroy another, and the test in the loop then skips it.
    std::vector<host::Ref<LoadableComponent>> producers;
    for (LoadableComponent* c : o->GetComponents<LoadableComponent>()) producers.emplace_back(c);
    for (const host::Ref<LoadableComponent>& c : producers)
      if (c) c->LoadComponent();
  }
  // Read after the producers have run, so that a mesh they have just made is the one used. If
  // there is none, the operand mesh of an earlier run stays.
  if (std::shared_ptr<host::Mesh> m = MeshOf(opSourceObject.get())) opSourceMesh = m;

  // 3. to 8. The mesh.
  std::shared_ptr<host::Mesh> m = Shape != Shapes::None ? CreateMesh() : sourceMesh;
  const bool isSource = Shape == Shapes::None;
  // Bending and UV changes write into the mesh, and the source mesh may still be on display in the
  // source object's filter. A copy is made before the first change; a freshly built shape needs
  // none.
  auto own = [&]() {
    if (m && m == sourceMesh && isSource) m = std::make_shared<host::Mesh>(*m);
  };
  if (m) {
    // A built box or sphere is bent by its builder already.
    const bool bentAlready = Shape == Shapes::Box || Shape == Shapes::Sphere;
    if (Operation == Operations::Bending && !bentAlready) {
      own();
      std::vector<Vector3> vertices = m->vertices(), normals = m->normals();
      ApplyBending(vertices, normals);
      m->SetVertices(std::move(vertices));
      m->SetNormals(std::move(normals));
      m->RecalculateBounds();
    }
    if (Operation == Operations::UVOnly && UVMapping != UVMappings::Shape) {
      own();
      // Starts from the existing UVs, which ApplyUV enlarges to the vertex count when the mesh has
      // fewer or none.
      std::vector<Vector2> uvs = m->uv();
      ApplyUV(m->vertices(), uvs);
      m->SetUVs(0, std::move(uvs));
    }
    resultMesh = m;
    if (Operation == Operations::OpUnion || Operation == Operations::OpIntersection ||
        Operation == Operations::OpSubtract || Operation == Operations::OpAdd) {
      if (!opSourceMesh) {
        throw std::runtime_error("No operand source for this process:" + ToString() + ", op object:" +
                                 (opSourceObject ? opSourceObject->ToString() : std::string()));
      }
      const Plomark::Solid a = ConvertMeshToSolid(*m, 0);
      Plomark::Solid b = ConvertMeshToSolid(*opSourceMesh, 0);
      // Brings the operand into the source's local space: first the OpSource offset, rotation and
      // scale, then the operand's placement in the world, then back into the source. With the
      // source at x = 5, the operand at x = 7 and an offset of 1, unrotated and unscaled, the
      // operand's origin lands at x = 3.
      host::Matrix4x4 placement = host::Matrix4x4::Identity();
      if (host::GameObject* s = sourceObject.get()) placement = s->transform().worldToLocalMatrix();
      if (host::GameObject* o = opSourceObject.get()) placement = placement * o->transform().localToWorldMatrix();
      placement = placement *
                  host::Matrix4x4::TRS(OpSourceOffset, host::Quaternion::Euler(OpSourceRotation), OpSourceScale);
      if (!placement.IsIdentity()) b.ApplyMatrix(placement);
      resultMesh = ConvertSolidToMesh(CombineSolids(Operation, a, b));
    }
    // Operations that leave the mesh alone, such as SaveOnly, arrive here with the source's own
    // mesh. The copy keeps source and result from sharing one.
    if (resultMesh == sourceMesh) resultMesh = std::make_shared<host::Mesh>(*resultMesh);
  }

  // 9. and 10. The result object.
  if (!resultObject) {
    // Reached only without a live result object from an earlier run. With no name the set object
    // or this component's own object takes the result, so later code has an object in either case.
    if (ResultName.empty()) {
      resultObject = ResultObject ? ResultObject : host::Ref<host::GameObject>(&gameObject());
    } else {
      host::GameObject* under = ResultObject ? ResultObject.get() : parent;
      resultObject = host::Ref<host::GameObject>(FindChildUnderParent(under, ResultName));
    }
  }
  if (!ResultName.empty() && !resultObject) {
    // The name was set but not found, so the object is made under ResultObject, or else beside
    // this one. An object that was found keeps isResultObjectTemporary as it was, and CleanProcess
    // then leaves it standing.
    host::GameObject& created = host::GameObject::Create(ResultName);
    host::Transform* under = ResultObject ? &ResultObject->transform() : parentT;
    Zelvo::Common::Toolkit::SetParentAndReset(&created, under);
    resultObject = host::Ref<host::GameObject>(&created);
    // Only an object made here is the step's to destroy again.
    isResultObjectTemporary = IsResultTemporary;
  }
  host::GameObject* result = resultObject.get();
  // 11.
  if (!resultMesh && result != nullptr) resultMesh = MeshOf(result);
  // 12. Saving: the running game has no asset writer.
  if (resultMesh && !SaveMeshPath.empty()) throw std::runtime_error("Mesh was not saved! The path was:" + SavePath());
  // 13.
  if (result != nullptr) {
    host::Transform& rt = result->transform();
    // For these two operations the OpSource values place the result itself, relative to its
    // parent, instead of moving an operand. Otherwise the result takes over the source's position
    // and rotation in the world but its local scale; a source that is also the result stays put.
    if (Operation == Operations::Shape || Operation == Operations::Transforming) {
      rt.SetLocalPosition(OpSourceOffset);
      rt.SetLocalRotation(host::Quaternion::Euler(OpSourceRotation));
      rt.SetLocalScale(OpSourceScale);
    } else if (host::GameObject* s = sourceObject.get(); s != nullptr && s != result) {
      rt.SetPosition(s->transform().position());
      rt.SetRotation(s->transform().rotation());
      rt.SetLocalScale(s->transform().localScale());
    }
    if (resultMesh) {
      host::MeshFilter* filter = result->GetComponent<host::MeshFilter>();
      if (filter == nullptr) filter = &result->AddComponent<host::MeshFilter>();
      filter->SetMesh(resultMesh);
      host::MeshRenderer* renderer = result->GetComponent<host::MeshRenderer>();
      if (renderer == nullptr) renderer = &result->AddComponent<host::MeshRenderer>();
      // DefaultMaterial wins over the source's material. When neither is available the renderer
      // keeps what it has.
      if (DefaultMaterial) {
        renderer->SetSharedMaterial(DefaultMaterial);
      } else if (host::GameObject* s = sourceObject.get()) {
        if (const host::MeshRenderer* sr = s->GetComponent<host::MeshRenderer>(); sr != nullptr && sr != renderer)
          renderer->SetSharedMaterial(sr->sharedMaterial());
      }
      renderer->SetEnabled(IsResultRendererEndabled);
    }
    ApplyResultCollider(*result);
  }

  // 14. The chain.
  std::vector<ProceduralMesh*> members;
  // Next comes before MoreNexts, and unset references are left out.
  if (Next) members.push_back(Next.get());
  for (const host::Ref<ProceduralMesh>& more : MoreNexts)
    if (more) members.push_back(more.get());
  for (ProceduralMesh* member : members) {
    // A member still at work is further up in this very call, so running it again would loop
    // without end. It is skipped and the remaining members still run.
    if (member->isProcessing) {
      host::Log::Error("ProceduralMesh: Process: " + member->gameObject().name() +
                       " is met again in its own chain; it is skipped");
      continue;
    }
    // All members get the same result object, but each gets the mesh left by the one before: with
    // Next = A and MoreNexts = B, B is handed A's result. After the loop resultMesh holds what the
    // last member made, so a caller higher up the chain receives the final mesh.
    member->SetSource(result, resultMesh);
    member->Process();
    resultMesh = member->resultMesh;
  }
}

// Gives the target the collider that ColliderShape asks for. The material is taken from
// ColliderMaterial, then from the source's collider, then from the collider already there, and has
// to be fetched before that old collider may be destroyed.
void ProceduralMesh::ApplyResultCollider(host::GameObject& target) const {
  host::Collider* old = target.GetComponent<host::Collider>();
  std::shared_ptr<host::PhysicMaterial> material = ColliderMaterial;
  if (!material) {
    if (host::GameObject* s = sourceObject.get()) {
      if (const host::Collider* sc = s->GetComponent<host::Collider>()) material = sc->sharedMaterial();
    }
  }
  if (!material && old != nullptr) material = old->sharedMaterial();
  host::Collider* wanted = nullptr;
  // The pointer argument is never read and serves only to select T. A collider of the right type
  // is kept and updated; another type is destroyed at once, before its successor is added, so the
  // two do not exist side by side.
  auto reuseOr = [&]<class T>(T*) -> T& {
    if (T* same = dynamic_cast<T*>(old)) return *same;
    if (old != nullptr) host::Object::DestroyImmediate(old);
    old = nullptr;
    return target.AddComponent<T>();
  };
  switch (ColliderShape) {
    // None actively removes an existing collider, even one that Process did not add.
    case ColliderShapes::None:
      if (old != nullptr) host::Object::DestroyImmediate(old);
      return;
    case ColliderShapes::Box: {
      host::BoxCollider& box = reuseOr(static_cast<host::BoxCollider*>(nullptr));
      // Sized from Scale and not from the mesh, so it fits a box built here but not necessarily a
      // mesh taken from a source.
      box.size = Scale;
      wanted = &box;
      break;
    }
    case ColliderShapes::Sphere: {
      host::SphereCollider& sphere = reuseOr(static_cast<host::SphereCollider*>(nullptr));
      // Only Scale.x counts; different y and z scales do not change the collider.
      sphere.radius = Scale.x / 2.0f;
      wanted = &sphere;
      break;
    }
    default: {
      host::MeshCollider& mesh = reuseOr(static_cast<host::MeshCollider*>(nullptr));
      // Uses resultMesh as it stands before the chain runs, since Process calls this ahead of the
      // chained members.
      mesh.SetSharedMesh(resultMesh);
      mesh.convex = ColliderShape == ColliderShapes::ConvexMesh;
      wanted = &mesh;
      break;
    }
  }
  if (material) wanted->SetSharedMaterial(material);
}

// Undoes the result side of Process here and in the chain. Source and operand stay remembered, so
// a following Process can start from them again.
void ProceduralMesh::CleanProcess() {
  resultMesh.reset();
  if (host::GameObject* result = resultObject.get()) {
    if (isResultObjectTemporary && result != &gameObject()) {
      // Detached first, so that a name search under the former parent cannot return an object
      // already given up for destruction.
      result->transform().SetParent(nullptr);
      host::Object::Destroy(result);
    }
  }
  // With the reference empty, the next Process searches or creates the result object afresh
  // instead of using the old one.
  resultObject = {};
  isResultObjectTemporary = false;
  // The flag also serves to stop endless recursion when the chain leads back to this component. A
  // call arriving while it is set has already dropped its own result above and merely does not go
  // on to the members.
  if (isProcessing) return;
  isProcessing = true;
  if (Next && !Next->isProcessing) Next->CleanProcess();
  for (const host::Ref<ProceduralMesh>& more : MoreNexts)
    if (more && !more->isProcessing) more->CleanProcess();
  isProcessing = false;
}

// Makes the enums and fields known to the registry by name. The strings are separate from the C++
// identifiers, so renaming a member does not rename its entry, and a new enum value or field stays
// unknown to the registry until it is listed here.
void RegisterProceduralMeshTypes(host::TypeRegistry& registry) {
  using P = ProceduralMesh;
  host::RegisterEnum<P::Operations>(
      registry, "ProceduralMesh.Operations",
      {{"NotSelected", P::Operations::NotSelected}, {"Shape", P::Operations::Shape},
       {"UVOnly", P::Operations::UVOnly}, {"SaveOnly", P::Operations::SaveOnly},
       {"OpUnion", P::Operations::OpUnion}, {"OpIntersection", P::Operations::OpIntersection},
       {"OpSubtract", P::Operations::OpSubtract}, {"OpAdd", P::Operations::OpAdd},
       {"Bending", P::Operations::Bending}, {"Transforming", P::Operations::Transforming}});
  host::RegisterEnum<P::Shapes>(registry, "ProceduralMesh.Shapes",
                                {{"None", P::Shapes::None}, {"Box", P::Shapes::Box}, {"Sphere", P::Shapes::Sphere},
                                 {"Torus", P::Shapes::Torus}, {"Cylinder", P::Shapes::Cylinder}});
  host::RegisterEnum<P::RoundingTypes>(registry, "ProceduralMesh.RoundingTypes",
                                       {{"Normal", P::RoundingTypes::Normal}, {"Cut45", P::RoundingTypes::Cut45}});
  host::RegisterEnum<P::UVMappings>(registry, "ProceduralMesh.UVMappings",
                                    {{"Shape", P::UVMappings::Shape}, {"PlanarXY", P::UVMappings::PlanarXY},
                                     {"PlanarXZ", P::UVMappings::PlanarXZ}, {"PlanarZY", P::UVMappings::PlanarZY}});
  host::RegisterEnum<P::ColliderShapes>(registry, "ProceduralMesh.ColliderShapes",
                                        {{"None", P::ColliderShapes::None}, {"Box", P::ColliderShapes::Box},
                                         {"Sphere", P::ColliderShapes::Sphere}, {"Mesh", P::ColliderShapes::Mesh},
                                         {"ConvexMesh", P::ColliderShapes::ConvexMesh}});
  host::Reflect<P>(registry, "ProceduralMesh", "LoadableComponent")
      .Field("Operation", &P::Operation)
      .Field("Shape", &P::Shape)
      .Field("IsProducingAtLoading", &P::IsProducingAtLoading)
      .Field("Scale", &P::Scale)
      .Field("LongitudeParts", &P::LongitudeParts)
      .Field("LatitudeParts", &P::LatitudeParts)
      .Field("DepthParts", &P::DepthParts)
      .Field("RoundingParts", &P::RoundingParts)
      .Field("RoundingScale", &P::RoundingScale)
      .Field("RoundingType", &P::RoundingType)
      .Field("BendingAngle", &P::BendingAngle)
      .Field("DefaultMaterial", &P::DefaultMaterial)
      .Field("UVIsLocal", &P::UVIsLocal)
      .Field("UVTiling", &P::UVTiling)
      .Field("UVOffset", &P::UVOffset)
      .Field("UVAngle", &P::UVAngle)
      .Field("UVMapping", &P::UVMapping)
      .Field("ColliderShape", &P::ColliderShape)
      .Field("SaveMeshPath", &P::SaveMeshPath)
      .Field("SourceObject", &P::SourceObject)
      .Field("SourceName", &P::SourceName)
      .Field("OpSourceObject", &P::OpSourceObject)
      .Field("OpSourceName", &P::OpSourceName)
      .Field("OpSourceOffset", &P::OpSourceOffset)
      .Field("OpSourceRotation", &P::OpSourceRotation)
      .Field("OpSourceScale", &P::OpSourceScale)
      .Field("ResultObject", &P::ResultObject)
      .Field("ResultName", &P::ResultName)
      .Field("IsResultTemporary", &P::IsResultTemporary)
      .Field("IsResultRendererEndabled", &P::IsResultRendererEndabled)
      .Field("Next", &P::Next)
      .Field("MoreNexts", &P::MoreNexts)
      .Field("ProceduralOrderIndex", &P::ProceduralOrderIndex);
}

}  // namespace Zelvo::Visuals
