#pragma once

#include "framework/geometry/line.h"
#include "framework/geometry/tuple3d.h"

namespace Plomark {

class Face;
class Vertex;

// One face's share of the line where two faces' planes meet: two ends, what
// each end is (a corner or a point inside an edge) and what lies between.
class Segment {
 public:
  static constexpr int VERTEX = 1;
  static constexpr int FACE = 2;
  static constexpr int EDGE = 3;
  static constexpr double TOL = static_cast<double>(1e-10f);

  Segment() = default;
  // sign1..sign3: where the face's corners lie against the other face's
  // plane (1 above, -1 below, 0 on it).
  Segment(const Line& line, const Face& face, int sign1, int sign2, int sign3);

  Vertex* getStartVertex() const { return startVertex_; }
  Vertex* getEndVertex() const { return endVertex_; }
  double getStartDistance() const { return startDist_; }
  double getEndDistance() const { return endDist_; }
  int getStartType() const { return startType_; }
  int getIntermediateType() const { return middleType_; }
  int getEndType() const { return endType_; }
  Point3d getStartPosition() const { return startPos_; }
  Point3d getEndPosition() const { return endPos_; }
  int getNumEndsSet() const { return index_; }

  // The two intervals overlap by more than TOL.
  bool intersect(const Segment& other) const;
  // Shares the vertices: a segment does not own them, and a copy of one
  // belongs to no object.
  Segment Clone() const { return *this; }

 private:
  bool setVertex(Vertex* v);
  bool setEdge(Vertex* a, Vertex* b);
  void swapEnds();

  Line line_;
  int index_ = 0;
  double startDist_ = 0.0;
  double endDist_ = 0.0;
  int startType_ = 0;
  int middleType_ = 0;
  int endType_ = 0;
  Vertex* startVertex_ = nullptr;
  Vertex* endVertex_ = nullptr;
  Point3d startPos_;
  Point3d endPos_;
};

}  // namespace Plomark
