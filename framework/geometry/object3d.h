#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/bound.h"
#include "framework/geometry/face.h"
#include "framework/geometry/vertex.h"

namespace Plomark {

class Segment;
class Solid;

// The modeller's working form of a solid: distinct shared vertices and
// distinct faces over them, so faces can be cut along another object and
// classified against it.
class Object3D {
 public:
  static constexpr double TOL = static_cast<double>(1e-10f);

  Object3D() = default;
  // `name` only labels this object's log lines.
  explicit Object3D(const Solid& solid, std::string name = "Object3D");
  Object3D(const Object3D&) = delete;
  Object3D& operator=(const Object3D&) = delete;

  int getNumFaces() const { return static_cast<int>(faces_.size()); }
  int getNumVertices() const { return static_cast<int>(vertices_.size()); }
  // Without positions there is no bound: it then overlaps nothing.
  const Bound& getBound() const { return bound_; }
  bool hasBound() const { return hasBound_; }
  const std::string& name() const { return name_; }
  Face* getFace(int index) const;
  Vertex* getVertex(int index) const;

  Vertex* addVertex(const Point3d& position, const Color3f& color, const Vector3d& normal, const Point3d& uvm,
                    int status);
  // An equal vertex already held takes the given one's status and is
  // returned; otherwise the given one joins the object.
  Vertex* addVertex(const Vertex& vertex);
  Vertex* addVertex(const Point3d& position, const Face& face, int status);
  // None for two equal corners or an area at most TOL; an equal face already
  // held is returned instead of a new one.
  Face* addFace(Vertex* v1, Vertex* v2, Vertex* v3);
  void invertInsideFaces();
  // Throws as Vertex::Clone does once the vertices have neighbours.
  std::unique_ptr<Object3D> Clone() const;

  // The signed distance of the vertex from the face's plane.
  static double computeDistance(const Vertex& vertex, const Face& face);
  // The same with the face's normal already at hand.
  static double computeDistance(const Vertex& vertex, const Face& face, const Vector3d& normal);
  // Cuts this object's faces along the other's surface.
  void splitFaces(Object3D& other);
  void splitFace(int facePos, const Segment& segment1, const Segment& segment2);
  // Gives every face INSIDE, OUTSIDE, SAME or OPPOSITE against the other.
  void classifyFaces(Object3D& other);

  void breakFaceInTwo(int facePos, const Point3d& newPos, int splitEdge);
  void breakFaceInTwo(int facePos, const Point3d& newPos, Vertex* endVertex);
  void breakFaceInThree(int facePos, const Point3d& newPos1, const Point3d& newPos2, int splitEdge);
  void breakFaceInThree(int facePos, const Point3d& newPos, Vertex* endVertex);
  void breakFaceInThree(int facePos, const Point3d& newPos1, const Point3d& newPos2, Vertex* startVertex,
                        Vertex* endVertex);
  void breakFaceInThree(int facePos, const Point3d& newPos);
  void breakFaceInFour(int facePos, const Point3d& newPos1, const Point3d& newPos2, Vertex* endVertex);
  void breakFaceInFive(int facePos, const Point3d& newPos1, const Point3d& newPos2, int linedVertex);

 private:
  // Takes the face out of the list; it stays alive until the split ends,
  // since the splitting loop may put it back.
  Face* takeFace(int facePos);
  // None for two equal corners or an area at most TOL.
  static std::unique_ptr<Face> newFace(Vertex* v1, Vertex* v2, Vertex* v3);
  Vertex* addInterpolated(const Face& face, const Point3d& p);

  std::string name_ = "Object3D";
  std::vector<std::unique_ptr<Vertex>> vertices_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::vector<std::unique_ptr<Face>> retired_;
  Bound bound_;
  bool hasBound_ = false;
};

}  // namespace Plomark
