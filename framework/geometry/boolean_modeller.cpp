/*
 * Computes boolean operations on two solids by cutting them, giving each face a status and then
 * picking faces by status. After construction, an operation is only a choice of statuses passed to
 * composeSolid, which gathers faces of the first object and then of the second into one set of
 * lists. Difference also flips the second object for the duration of the call, so it must restore
 * it before returning. A default-constructed modeller holds no objects and composes from empty
 * lists.
 */
#include "framework/geometry/boolean_modeller.h"

#include <unordered_map>

#include "host/core/log.h"

namespace Plomark {

namespace {

void WarnIfWithoutPositions(const Solid& solid, const char* which) {
  if (!solid.vertices().empty()) return;
  host::Log::Warning(std::string("BooleanModeller: BooleanModeller: ") + which +
                     " has no positions and counts as the empty set");
}

// The result lists of one composition. Vertices are shared by identity
// within one object; turned faces bring vertices of their own.
struct Composition {
  std::vector<Point3d> vertices;
  std::vector<int> indices;
  std::vector<Color3f> colors;
  std::vector<Vector3d> normals;
  std::vector<Point3d> uvms;
  std::unordered_map<const Vertex*, int> listed;

  void append(const Vertex& v) {
    // The index must be taken before the vertex is pushed: with 8 vertices stored, the new one
    // becomes number 8.
    indices.push_back(static_cast<int>(vertices.size()));
    vertices.push_back(v.getPosition());
    colors.push_back(v.getColor());
    normals.push_back(v.getNormal());
    uvms.push_back(v.getUVM());
  }

  void add(const Vertex* v) {
    // The size offered to the map is the index append will assign. If the vertex is already
    // listed, emplace changes nothing and returns the earlier index.
    const auto [it, added] = listed.emplace(v, static_cast<int>(vertices.size()));
    if (!added) {
      indices.push_back(it->second);
      return;
    }
    append(*v);
  }

  void group(const Object3D& obj, int faceStatus1, int faceStatus2, int faceStatusInverted) {
    listed.clear();
    for (int i = 0; i < obj.getNumFaces(); ++i) {
      const Face& face = *obj.getFace(i);
      const int status = face.getStatus();
      const bool taken = status == faceStatus1 || status == faceStatus2 || status == faceStatusInverted ||
                         faceStatus1 == Face::ALL || faceStatus2 == Face::ALL;
      if (!taken) continue;
      // Decided after the selection, so a status given both as taken and as inverted has its faces
      // turned.
      if (status == faceStatusInverted) {
        // Works on copies, so the object keeps its normals. Corner order is left as found;
        // reversing the winding is up to invertInsideFaces.
        for (const Vertex* corner : {face.v1, face.v2, face.v3}) {
          Vertex turned(*corner);
          turned.invertNormal();
          append(turned);
        }
        continue;
      }
      add(face.v1);
      add(face.v2);
      add(face.v3);
    }
  }
};

}  // namespace

BooleanModeller::BooleanModeller(const Solid& solid1, const Solid& solid2) {
  WarnIfWithoutPositions(solid1, "the first solid");
  WarnIfWithoutPositions(solid2, "the second solid");
  object1_ = std::make_unique<Object3D>(solid1, "the first solid");
  object2_ = std::make_unique<Object3D>(solid2, "the second solid");
  // Both cuts come before either classification, because one status can describe a face only once
  // it no longer crosses the other solid. The second cut works against the already split first
  // object.
  object1_->splitFaces(*object2_);
  object2_->splitFaces(*object1_);
  object1_->classifyFaces(*object2_);
  object2_->classifyFaces(*object1_);
}

// SAME is requested from the first object only, so a face shared by both solids appears once.
Solid BooleanModeller::getUnion() { return composeSolid(Face::OUTSIDE, Face::SAME, Face::OUTSIDE, Face::NOTUSED); }

Solid BooleanModeller::getIntersection() {
  return composeSolid(Face::INSIDE, Face::SAME, Face::INSIDE, Face::NOTUSED);
}

Solid BooleanModeller::getDifference() {
  if (!object2_) return Solid();
  object2_->invertInsideFaces();
  // INSIDE is passed twice for the second object: once to take those faces, once to have their
  // normals negated.
  Solid result = composeSolid(Face::OUTSIDE, Face::OPPOSITE, Face::INSIDE, Face::INSIDE);
  // Undoes the first flip, so later operations see the object as it was.
  object2_->invertInsideFaces();
  return result;
}

Solid BooleanModeller::ComposeSolidByMerge(const Solid& solid1, const Solid& solid2) {
  BooleanModeller merged;
  merged.object1_ = std::make_unique<Object3D>(solid1, "the first solid");
  merged.object2_ = std::make_unique<Object3D>(solid2, "the second solid");
  // These objects were never classified, so ALL is used to take faces whatever their status.
  return merged.composeSolid(Face::ALL, Face::ALL, Face::ALL, Face::NOTUSED);
}

std::unique_ptr<BooleanModeller> BooleanModeller::Clone() const {
  auto copy = std::make_unique<BooleanModeller>();
  if (object1_) copy->object1_ = object1_->Clone();
  if (object2_) copy->object2_ = object2_->Clone();
  return copy;
}

Solid BooleanModeller::composeSolid(int faceStatus1, int faceStatus2, int faceStatus3, int faceInvertStatus) const {
  Composition c;
  if (object1_) c.group(*object1_, faceStatus1, faceStatus2, Face::NOTUSED);
  if (object2_) c.group(*object2_, faceStatus3, Face::NOTUSED, faceInvertStatus);
  return Solid(c.vertices, c.indices, c.colors, c.normals, c.uvms);
}

}  // namespace Plomark
