#include "framework/geometry/object3d.h"

#include <array>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "framework/geometry/solid.h"
#include "host/core/log.h"

namespace Plomark {

namespace {

using Corners = std::array<const Vertex*, 3>;

// The same three corners in the same turn give one key, whichever comes first.
Corners Turned(const Vertex* a, const Vertex* b, const Vertex* c) {
  const std::less<const Vertex*> before;
  if (before(b, a) && !before(c, b)) return {b, c, a};
  if (before(c, a) && before(c, b)) return {c, a, b};
  return {a, b, c};
}

struct CornersHash {
  std::size_t operator()(const Corners& k) const {
    std::size_t h = 0;
    for (const Vertex* v : k) h = h * 1000003u ^ std::hash<const Vertex*>()(v);
    return h;
  }
};

}  // namespace

Object3D::Object3D(const Solid& solid, std::string name) : name_(std::move(name)) {
  const std::vector<Point3d>& positions = solid.vertices();
  const std::vector<int>& indices = solid.indices();
  const std::vector<Color3f>& colors = solid.colors();
  const std::vector<Vector3d>& normals = solid.normals();
  const std::vector<Point3d>& uvms = solid.uvms();

  std::vector<Vertex*> standFor(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const Color3f color = i < colors.size() ? colors[i] : Color3f(1.0, 1.0, 1.0);
    const Vector3d normal = i < normals.size() ? normals[i] : Vector3d();
    const Point3d uvm = i < uvms.size() ? uvms[i] : Point3d();
    standFor[i] = addVertex(positions[i], color, normal, uvm, Vertex::UNKNOWN);
  }

  // While the object is built its vertices are all told apart (an equal one
  // is never added twice), so a face equals an earlier one exactly when it
  // runs over the same three corners in the same turn: a set of those finds
  // it without comparing against every face held.
  std::unordered_set<Corners, CornersHash> held;
  // A damaged index list must not read outside the positions: such a
  // triangle is left out.
  int skipped = 0;
  const int count = static_cast<int>(positions.size());
  for (size_t i = 0; i < indices.size(); i += 3) {
    if (i + 2 >= indices.size()) {
      ++skipped;
      break;
    }
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || a >= count || b < 0 || b >= count || c < 0 || c >= count) {
      ++skipped;
      continue;
    }
    std::unique_ptr<Face> face = newFace(standFor[a], standFor[b], standFor[c]);
    if (face && held.insert(Turned(standFor[a], standFor[b], standFor[c])).second) faces_.push_back(std::move(face));
  }
  if (skipped > 0) {
    host::Log::Warning("Object3D: Object3D: " + name_ + ": " + std::to_string(skipped) +
                       " triangles with a missing or bad index are skipped");
  }

  if (!positions.empty()) {
    bound_ = Bound(positions);
    hasBound_ = true;
  }
}

Face* Object3D::getFace(int index) const {
  if (index < 0 || index >= getNumFaces()) return nullptr;
  return faces_[index].get();
}

Vertex* Object3D::getVertex(int index) const {
  if (index < 0 || index >= getNumVertices()) return nullptr;
  return vertices_[index].get();
}

Vertex* Object3D::addVertex(const Point3d& position, const Color3f& color, const Vector3d& normal,
                            const Point3d& uvm, int status) {
  return addVertex(Vertex(position, color, normal, uvm, status));
}

Vertex* Object3D::addVertex(const Vertex& vertex) {
  for (const std::unique_ptr<Vertex>& known : vertices_) {
    if (known->equals(vertex)) {
      known->setStatus(vertex.getStatus());
      return known.get();
    }
  }
  vertices_.push_back(std::make_unique<Vertex>(vertex));
  return vertices_.back().get();
}

Vertex* Object3D::addVertex(const Point3d& position, const Face& face, int status) {
  return addVertex(face.CreateVertexAverageInterpolated(position, status));
}

std::unique_ptr<Face> Object3D::newFace(Vertex* v1, Vertex* v2, Vertex* v3) {
  if (v1->equals(*v2) || v1->equals(*v3) || v2->equals(*v3)) return nullptr;
  auto face = std::make_unique<Face>(v1, v2, v3);
  // An undefined area (two corners at one position with other attributes)
  // fails this comparison and the face is kept.
  if (face->getArea() <= TOL) return nullptr;
  return face;
}

Face* Object3D::addFace(Vertex* v1, Vertex* v2, Vertex* v3) {
  std::unique_ptr<Face> face = newFace(v1, v2, v3);
  if (!face) return nullptr;
  // An equal face has its first corner within the tolerance of one of ours
  // across: most faces held fail that at once. A NaN never fails it, so such
  // a face still gets the whole comparison.
  auto apart = [](double a, double b) { return std::abs(a - b) >= Vertex::TOL; };
  for (size_t i = faces_.size(); i-- > 0;) {
    const double x = faces_[i]->v1->x;
    if (apart(x, v1->x) && apart(x, v2->x) && apart(x, v3->x)) continue;
    if (faces_[i]->equals(*face)) return faces_[i].get();
  }
  faces_.push_back(std::move(face));
  return faces_.back().get();
}

void Object3D::invertInsideFaces() {
  for (const std::unique_ptr<Face>& face : faces_) {
    if (face->getStatus() == Face::INSIDE) face->invert();
  }
}

std::unique_ptr<Object3D> Object3D::Clone() const {
  auto copy = std::make_unique<Object3D>();
  copy->name_ = name_;
  for (const std::unique_ptr<Vertex>& v : vertices_) copy->vertices_.push_back(std::make_unique<Vertex>(v->Clone()));
  for (const std::unique_ptr<Face>& f : faces_) copy->faces_.push_back(f->Clone());
  copy->bound_ = bound_;
  copy->hasBound_ = hasBound_;
  return copy;
}

double Object3D::computeDistance(const Vertex& vertex, const Face& face) {
  return computeDistance(vertex, face, face.getNormal());
}

double Object3D::computeDistance(const Vertex& vertex, const Face& face, const Vector3d& n) {
  return n.dot(vertex.getPosition()) - n.dot(face.v1->getPosition());
}

void Object3D::classifyFaces(Object3D& other) {
  for (const std::unique_ptr<Face>& face : faces_) {
    face->v1->addAdjacentVertex(face->v2);
    face->v1->addAdjacentVertex(face->v3);
    face->v2->addAdjacentVertex(face->v1);
    face->v2->addAdjacentVertex(face->v3);
    face->v3->addAdjacentVertex(face->v1);
    face->v3->addAdjacentVertex(face->v2);
  }
  for (const std::unique_ptr<Face>& face : faces_) {
    if (face->getStatus() == Face::NOTUSED) continue;
    if (face->simpleClassify()) continue;
    face->rayTraceClassify(other);
    for (Vertex* v : {face->v1, face->v2, face->v3}) {
      if (v->getStatus() == Vertex::UNKNOWN) v->mark(face->getStatus());
    }
  }
}

}  // namespace Plomark
